#include "platform/widgets/usersettings.h"

#include <QSettings>

#include "theory/tuning.h"

namespace ladoris {

namespace {
const QString kLeftHanded = QStringLiteral("fretboard/leftHanded");
const QString kA4 = QStringLiteral("tuner/a4");

QString userFile() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ladoris"),
                     QStringLiteral("ladoris"))
        .fileName();
}
}  // namespace

UserSettings::UserSettings() : UserSettings(userFile()) {}

UserSettings::UserSettings(QString path) : path_(std::move(path)), a4_(int(kDefaultA4)) {
    read();
}

void UserSettings::read() {
    const QSettings s(path_, QSettings::IniFormat);
    leftHanded_ = s.value(kLeftHanded).toString() == QStringLiteral("true");
    bool ok = false;
    const int hertz = s.value(kA4).toInt(&ok);
    a4_ = ok && hertz >= kA4Lowest && hertz <= kA4Highest ? hertz : int(kDefaultA4);
}

void UserSettings::write(const QString& key, const QVariant& value) {
    QSettings s(path_, QSettings::IniFormat);
    s.setValue(key, value);
}

void UserSettings::setLeftHanded(bool on) {
    if (leftHanded_ != on) {
        leftHanded_ = on;
        write(kLeftHanded, on);
    }
}

void UserSettings::setA4(int hertz) {
    if (hertz >= kA4Lowest && hertz <= kA4Highest && a4_ != hertz) {
        a4_ = hertz;
        write(kA4, hertz);
    }
}

}  // namespace ladoris
