#pragma once
// The user's own settings, kept between runs in the per-user configuration file
// (QSettings: $XDG_CONFIG_HOME/ladoris/ladoris.conf, ~/.config by default).
// Nothing else is ever written there, and a setting is written only when the
// user changes it: a setter that is given the stored value writes nothing.
// A missing, unreadable or wrong value reads as the default.
namespace ladoris::settings {

// The fretboard drawn for a left-handed player, nut on the right. Default off.
bool leftHanded();
void setLeftHanded(bool on);

// The tuner's reference pitch of A4 in hertz, kA4Lowest..kA4Highest.
inline constexpr int kA4Lowest = 415;
inline constexpr int kA4Highest = 466;
inline constexpr int kA4Default = 440;
int a4();
void setA4(int hertz);  // a value outside the range is not stored

}  // namespace ladoris::settings
