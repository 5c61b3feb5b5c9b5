#include "platform/widgets/usersettings.h"

#include <QSettings>

namespace ladoris::settings {

namespace {
const QString kLeftHanded = QStringLiteral("fretboard/leftHanded");
const QString kA4 = QStringLiteral("tuner/a4");

QSettings store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ladoris"),
                     QStringLiteral("ladoris"));
}
}  // namespace

bool leftHanded() {
    return store().value(kLeftHanded).toString() == QStringLiteral("true");
}

void setLeftHanded(bool on) {
    if (leftHanded() != on) {
        store().setValue(kLeftHanded, on);
    }
}

int a4() {
    bool ok = false;
    const int hertz = store().value(kA4).toInt(&ok);
    return ok && hertz >= kA4Lowest && hertz <= kA4Highest ? hertz : kA4Default;
}

void setA4(int hertz) {
    if (hertz >= kA4Lowest && hertz <= kA4Highest && a4() != hertz) {
        QSettings s = store();
        s.setValue(kA4, hertz);
    }
}

}  // namespace ladoris::settings
