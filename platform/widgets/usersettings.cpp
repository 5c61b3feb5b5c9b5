/*
 * Loads the user's settings once, on construction, and writes each changed setting back at once,
 * one key at a time, through settingsfile's look, withValue and save. Each value is read on its
 * own, so a missing or malformed key falls back to its default without touching the others. Every
 * write looks at the file afresh, so lines written since start-up survive. keep_ is the shared
 * switch: once the path proves unusable, no write is tried again.
 */
#include "platform/widgets/usersettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <charconv>
#include <optional>

#include "platform/widgets/errorbox.h"
#include "platform/widgets/settingsfile.h"
#include "theory/tuning.h"

namespace ladoris {

namespace {

// A ladoris folder under Qt's generic configuration location; when Qt reports none, the home
// folder's .config is used instead.
QString userFile() {
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/ladoris/ladoris.conf");
}

QString text(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// "true" or "false", as the file has always held them.
std::optional<bool> readBool(const std::string& file, std::string_view section,
                             std::string_view key) {
    const std::optional<std::string> v = settingsfile::value(file, section, key);
    // A missing key compares unequal to both, as does "True" or "1", so each yields nothing and
    // the caller's default applies.
    if (v == "true" || v == "false") {
        return *v == "true";
    }
    return std::nullopt;
}

// Decimal digits alone (a minus sign before them), within lowest..highest: a
// number too large for an int is out of range, never wrapped round.
std::optional<int> readInt(const std::string& file, std::string_view section, std::string_view key,
                           int lowest, int highest) {
    const std::optional<std::string> v = settingsfile::value(file, section, key);
    if (!v || v->empty()) {
        return std::nullopt;
    }
    int n = 0;
    const char* end = v->data() + v->size();
    // from_chars accepts a leading minus but no plus or blanks; ptr != end rejects trailing text
    // ("440Hz"), and a number beyond int gives result_out_of_range. E.g. "432" within 415..466
    // gives 432, "500" gives nothing.
    const auto [ptr, ec] = std::from_chars(v->data(), end, n);
    if (ec != std::errc() || ptr != end || n < lowest || n > highest) {
        return std::nullopt;
    }
    return n;
}

// Six pitches as formatPitches writes them, and nothing else: "D2 A2 D3 G3 B3
// E4" is read, "D2,A2,D3,G3,B3,E4" or "Db2 ..." are not.
std::optional<OpenPitch> readTuning(const std::string& file, std::string_view section,
                                    std::string_view key) {
    const std::optional<std::string> v = settingsfile::value(file, section, key);
    if (!v) {
        return std::nullopt;
    }
    try {
        const OpenPitch openPitch = parsePitches(*v);
        // The parsed pitches must format back to the very text read, so any other spelling
        // parsePitches accepts is refused; a TuningError also yields nothing.
        if (formatPitches(openPitch) == *v) {
            return openPitch;
        }
    } catch (const TuningError&) {
    }
    return std::nullopt;
}

}  // namespace

UserSettings::UserSettings() : UserSettings(userFile()) {}

// a4_ gets its default before read(), which may return early and then leaves every member at its
// default.
UserSettings::UserSettings(QString path) : path_(std::move(path)), a4_(int(kDefaultA4)) {
    read();
}

void UserSettings::read() {
    const settingsfile::Found found = settingsfile::look(QFile::encodeName(path_).toStdString());
    // Only an unusable path turns keep_ off; a missing or foreign file leaves it on, so the first
    // change can create the file or move the foreign one aside.
    if (found.kind == settingsfile::Found::Kind::Unusable) {
        keep_ = false;
        say(QStringLiteral("Cannot keep the settings in %1: %2; the defaults are used and "
                           "changes are not kept")
                .arg(path_, text(found.why)));
        return;
    }
    if (found.kind != settingsfile::Found::Kind::Settings) {
        return;  // none yet, or a file that is not one: the defaults
    }
    // Each key falls back separately; tuning_ stays empty when its text is absent or refused.
    leftHanded_ = readBool(found.text, kLeftHandedKey.section, kLeftHandedKey.name).value_or(false);
    a4_ = readInt(found.text, kA4Key.section, kA4Key.name, kA4Lowest, kA4Highest)
              .value_or(int(kDefaultA4));
    tuning_ = readTuning(found.text, kTuningKey.section, kTuningKey.name);
    capo_ = readInt(found.text, kCapoKey.section, kCapoKey.name, 0, kHighestCapo).value_or(0);
}

void UserSettings::write(Key key, const std::string& value) {
    if (!keep_) {
        return;  // said at start-up
    }
    const QString cannotSave = QStringLiteral(
        "Cannot save the settings in %1: %2; the change holds until the program ends");
    // The file as it is now, so that what another run or the user wrote since
    // is kept too.
    settingsfile::Found found = settingsfile::look(QFile::encodeName(path_).toStdString());
    switch (found.kind) {
        case settingsfile::Found::Kind::Unusable:
            keep_ = false;
            say(cannotSave.arg(path_, text(found.why)));
            return;
        case settingsfile::Found::Kind::Foreign: {
            std::string why;
            const std::string aside = settingsfile::moveAside(found, why);
            // An empty name means the rename failed; keep_ stays on, so the next change tries
            // again, though say repeats no identical message.
            if (aside.empty()) {
                say(cannotSave.arg(path_, QStringLiteral("it does not read as a settings file "
                                                         "and cannot be moved aside: ") +
                                              text(why)));
                return;
            }
            say(QStringLiteral("The settings file %1 holds no settings this program can read; "
                               "it is kept as %2, and a new one is written")
                    .arg(path_, QFile::decodeName(QByteArray::fromStdString(aside))));
            // The old path is now free: as a missing file, withValue starts from an empty text and
            // save creates a new file there.
            found.kind = settingsfile::Found::Kind::Missing;
            found.text.clear();
            break;
        }
        case settingsfile::Found::Kind::Missing:
        case settingsfile::Found::Kind::Settings:
            break;
    }
    const std::string changed = settingsfile::withValue(found.text, key.section, key.name, value);
    // A failed save leaves keep_ on, so later changes retry; the value set in memory stays in use.
    if (const std::string why = settingsfile::save(found, changed); !why.empty()) {
        say(cannotSave.arg(path_, text(why)));
    }
}

void UserSettings::say(const QString& message) {
    // Messages are compared by full text, so a repeated failure stays silent while a different
    // reason is shown again.
    if (!said_.contains(message)) {
        said_.append(message);
        showErrorBox(message);
    }
}

void UserSettings::setLeftHanded(bool on) {
    // The member changes before the write, so the new value holds even when saving fails.
    if (leftHanded_ != on) {
        leftHanded_ = on;
        write(kLeftHandedKey, on ? "true" : "false");
    }
}

void UserSettings::setA4(int hertz) {
    if (hertz >= kA4Lowest && hertz <= kA4Highest && a4_ != hertz) {
        a4_ = hertz;
        write(kA4Key, std::to_string(hertz));
    }
}

void UserSettings::setTuning(const OpenPitch& openPitch) {
    // An empty tuning_ never equals a pitch set, so the first choice is always written.
    if (tuning_ != openPitch) {
        tuning_ = openPitch;
        write(kTuningKey, formatPitches(openPitch));
    }
}

void UserSettings::setCapo(int fret) {
    if (fret >= 0 && fret <= kHighestCapo && capo_ != fret) {
        capo_ = fret;
        write(kCapoKey, std::to_string(fret));
    }
}

}  // namespace ladoris
