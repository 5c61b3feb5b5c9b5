#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "fingerings/foldertuning.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/hints.h"
#include "platform/widgets/look.h"
#include "platform/widgets/qttranslations.h"
#include "platform/widgets/usersettings.h"
#include "tuner/form2.h"
#include "ui/form1.h"
#include "ui/form3.h"

namespace ladoris {

int runProgram(QApplication& app) {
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

    // The data folder's tuning, read once: the fingerings, the note rulers and
    // the tones were made for it. A tuning file that cannot be read is said once.
    const FolderTuning tuning = readFolderTuning();
    if (!tuning.error.empty()) {
        showErrorBox(QString::fromUtf8(tuning.error.c_str()));
    }

    // The user's settings, read once and handed to the windows that use them.
    UserSettings settings;

    // Each window's reference is set before its creation handler runs.
    Form1 = new TForm1(tuning.openPitch, settings);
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
