#pragma once
// The user's own settings, kept between runs in the per-user configuration file
// ($XDG_CONFIG_HOME/ladoris/ladoris.conf, ~/.config by default; its text:
// platform/widgets/settingsfile.h). The program body reads them once, at
// start-up, and hands them to the windows; a window reads a setting from them
// and changes one through them, which writes it to the file at once. A setting
// is written only when the user changes it (a setter given the value held
// writes nothing), and every other line of the file is kept.
//
// What cannot be kept is said once, in the error box, and the program goes on
// with what it has:
// - A path that holds no regular file of at most 64 KiB (a FIFO, a device, a
//   folder, a link to one of those or to nothing, a larger file) or a file that
//   cannot be read: the defaults, said at start-up; the path is never opened
//   for writing, and no change is kept.
// - A file that does not read as a settings file (random bytes): the defaults;
//   the first change moves it aside to "ladoris.conf.bad" (said then) and
//   writes a new one.
// - A change that cannot be saved (its folder cannot be made, a full disk):
//   said at the first such change; it holds until the program ends.
// A missing or wrong value (text that is no number, a number out of range)
// reads as the default.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "theory/tuning.h"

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

    // The tuning last chosen in the program, kept as its six pitches, string 6
    // first, as theory's formatPitches writes them ("D2 A2 D3 G3 B3 E4"); none
    // before one was chosen, or when the file holds anything else (another
    // spelling, a string out of range).
    const std::optional<OpenPitch>& tuning() const { return tuning_; }
    void setTuning(const OpenPitch& openPitch);

    // The fret the capo is on, 0 (none) to kHighestCapo; default 0.
    static constexpr int kHighestCapo = 12;
    int capo() const { return capo_; }
    void setCapo(int fret);  // a value outside the range is not stored

  private:
    // Where a setting lives in the file: "[section]" and "key=".
    struct Key {
        std::string_view section;
        std::string_view name;
    };
    static constexpr Key kLeftHandedKey{"fretboard", "leftHanded"};
    static constexpr Key kA4Key{"tuner", "a4"};
    static constexpr Key kTuningKey{"guitar", "tuning"};
    static constexpr Key kCapoKey{"guitar", "capo"};

    void read();
    void write(Key key, const std::string& value);
    void say(const QString& message);  // in the error box, once a run

    QString path_;
    bool keep_ = true;  // false once the path is found to be no place for settings
    QStringList said_;
    bool leftHanded_ = false;
    int a4_;
    std::optional<OpenPitch> tuning_;
    int capo_ = 0;
};

}  // namespace ladoris
