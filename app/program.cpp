#include "app/program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>

#include <filesystem>
#include <optional>
#include <system_error>

#include "fingerings/foldertuning.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/hints.h"
#include "platform/widgets/look.h"
#include "platform/widgets/qttranslations.h"
#include "platform/widgets/usersettings.h"
#include "tuner/form2.h"
#include "ui/form1.h"
#include "ui/form3.h"

#include "tunings/places.h"

namespace ladoris {

namespace {

std::filesystem::path filePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Started in a folder without the program's data (a terminal's home folder,
// the desktop's), the program works in the last tuning's folder or the
// standard one, exactly as if started there: everything it reads by bare name
// is read from there. Started in a data folder, it stays.
void enterDataFolder(const tunings::Places& places, const std::optional<OpenPitch>& lastTuning) {
    std::error_code ec;
    const std::filesystem::path working = std::filesystem::current_path(ec);
    const tunings::StartFolder start =
        tunings::chooseStartFolder(ec ? std::filesystem::path() : working, places, lastTuning);
    if (start.folder) {
        QDir::setCurrent(QFile::decodeName(start.folder->c_str()));
    }
    if (!start.message.empty()) {
        showErrorBox(QString::fromStdString(start.message));
    }
}

}  // namespace

tunings::Places dataPlaces() {
    tunings::Places places;
    places.standard = tunings::findStandardFolder(filePath(QCoreApplication::applicationDirPath()));
    // The user's data folder, AppDataLocation for the program's name, named
    // here so that it stays the same under any name the program file has.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) {
        places.userData = filePath(data) / "ladoris";
    }
    return places;
}

int runProgram(QApplication& app) {
    return runProgram(app, dataPlaces());
}

int runProgram(QApplication& app, const tunings::Places& places) {
    // The program ends when its main window closes, whatever else is shown.
    QApplication::setQuitOnLastWindowClosed(false);
    {
        QIcon icon;
        for (const char* path : {":/res/icon_app32.bmp", ":/res/icon_main16.bmp"}) {
            const QImage image = builtInPicture(QString::fromLatin1(path));
            if (!image.isNull()) {
                icon.addPixmap(QPixmap::fromImage(image));
            }
        }
        QApplication::setWindowIcon(icon);
    }
    // Qt's own texts (the text fields' context menus, its dialogs) in Russian,
    // where Qt's translations are installed.
    installQtTranslations(app);
    installHintTiming(app);  // with it, the controls' classic look
    // The windows' font is also the program's default, so that nothing is laid
    // out in another font first (an edit field is, as it is made); error boxes
    // and hints use it too.
    QApplication::setFont(defaultFont());

    // The user's settings, read once and handed to the windows that use them.
    UserSettings settings;

    // The folder the program works in, before anything is read from it: the
    // working directory when it holds data, else the last tuning the user chose.
    enterDataFolder(places, settings.tuning());

    // The data folder's tuning, read once: the fingerings, the note rulers and
    // the tones were made for it. A tuning file that cannot be read is said once.
    const FolderTuning tuning = readFolderTuning();
    if (!tuning.error.empty()) {
        showErrorBox(QString::fromUtf8(tuning.error.c_str()));
    }

    // Each window's reference is set before its creation handler runs.
    Form1 = new TForm1(tuning.openPitch, settings, places);
    guarded([] { Form1->FormCreate(); });
    Form2 = new TForm2(settings);
    guarded([] { Form2->FormCreate(); });
    Form2->setTuning(tuning.openPitch);
    Form3 = new TForm3;

    QObject::connect(Form1, &TForm1::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    Form1->show();
    QApplication::exec();

    // The tuner window closes its audio device when it goes, so a tone stops.
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    return 0;
}

}  // namespace ladoris
