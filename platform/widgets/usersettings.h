#pragma once
// The user's own settings, kept between runs in the per-user configuration file
// (QSettings: $XDG_CONFIG_HOME/ladoris/ladoris.conf, ~/.config by default).
// The program body reads them once, at start-up, and hands them to the
// windows; a window reads a setting from them and changes one through them,
// which writes it to the file at once. Nothing else is ever written there,
// and a setting is written only when the user changes it: a setter that is
// given the value held writes nothing. A missing, unreadable or wrong value
// reads as the default.
#include <QString>

namespace ladoris {

class UserSettings {
  public:
    // The tuner's reference pitch of A4 in hertz lies in kA4Lowest..kA4Highest;
    // its default is theory's kDefaultA4.
    static constexpr int kA4Lowest = 415;
    static constexpr int kA4Highest = 466;

    // The settings of the user's configuration file, read now.
    UserSettings();
    // The settings kept in the file `path`, read now.
    explicit UserSettings(QString path);

    // The fretboard drawn for a left-handed player, nut on the right. Default off.
    bool leftHanded() const { return leftHanded_; }
    void setLeftHanded(bool on);

    int a4() const { return a4_; }
    void setA4(int hertz);  // a value outside the range is not stored

  private:
    void read();
    void write(const QString& key, const QVariant& value);

    QString path_;
    bool leftHanded_ = false;
    int a4_;
};

}  // namespace ladoris
