#pragma once
// What the tuner window's tests share: the window made as the program body
// makes it, the arrangements of Play, Stop, Close and the list, and a click.
#include <QtTest>

#include <memory>

#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/usersettings.h"
#include "tuner/form2.h"

namespace form2fixture {

// Creates Form2, runs its creation handler as the program body does (an error
// goes to the error box) and shows it.
// The settings the window was made with, read when it was made.
inline std::unique_ptr<ladoris::UserSettings>& windowSettings() {
    static std::unique_ptr<ladoris::UserSettings> settings;
    return settings;
}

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

// The user's settings go to `dir` instead of the user's own configuration.
inline void keepSettingsIn(const QString& dir) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir));
}

}  // namespace form2fixture
