#pragma once
// What the tuner window's tests share: a working folder of their own with the
// six tones, SDL's disk driver writing what plays into out.raw there, the
// user's settings kept there too, the error boxes caught; the window made as
// the program body makes it; the arrangements of Play, Stop, Close and the
// list; a click.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/usersettings.h"
#include "tests/platform/audio/diskaudio.h"
#include "tests/platform/audio/wavfixture.h"
#include "tuner/form2.h"

namespace form2fixture {

// The settings the window was made with, read when it was made.
inline std::unique_ptr<ladoris::UserSettings>& windowSettings() {
    static std::unique_ptr<ladoris::UserSettings> settings;
    return settings;
}

// Creates Form2, runs its creation handler as the program body does (an error
// goes to the error box) and shows it.
inline void createWindow() {
    windowSettings() = std::make_unique<ladoris::UserSettings>();
    Form2 = new TForm2(*windowSettings());
    ladoris::guarded([] { Form2->FormCreate(); });
    Form2->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
}

struct Arrangement {
    bool play, stop, close, list;
    bool operator==(const Arrangement&) const = default;
};
inline Arrangement arrangement() {
    return {Form2->PlayBtn->isEnabled(), Form2->StopBtn->isEnabled(), Form2->CloseBtn->isEnabled(),
            Form2->ComboBoxNote->isEnabled()};
}
inline constexpr Arrangement kIdle{true, false, true, true};
inline constexpr Arrangement kPlaying{false, true, false, false};

inline void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

}  // namespace form2fixture

class TunerWindowTest : public QObject {
    Q_OBJECT
  protected:
    QTemporaryDir dir_;
    QString out_;  // what the tones played
    QStringList errors_;

    QString path(const QString& name) const { return dir_.filePath(name); }

  protected slots:
    void initTestCase() {
        QVERIFY(wavfixture::setUpToneDir(dir_, 6, &out_));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
        ladoris::setErrorBoxHandler(
            [this](const QString&, const QString& text) { errors_ << text; });
    }
    void init() { errors_.clear(); }
    void cleanup() {
        delete Form2;
        Form2 = nullptr;
    }
};
