// Saves a picture of the main window for the documentation. Run it in the data
// folder: screenshot <main.png> [<about.png>]. It makes the windows as the program does,
// picks the root "C" and the chord type "мажор", shows the note ruler and grabs
// the window. A failure that would open an error box is printed instead and
// makes the exit code 1.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/usersettings.h"
#include "tuner/form2.h"
#include "ui/form1.h"
#include "ui/form3.h"

int main(int argc, char** argv) {
    ladoris::useProgramFonts();  // as the program does
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <main.png> [<about.png>]\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString aboutOutput = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    bool failed = false;
    ladoris::setErrorBoxHandler([&failed](const QString& title, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        failed = true;
    });

    ladoris::UserSettings settings;
    Form1 = new TForm1(ladoris::kStandardTuning, settings);
    ladoris::guarded([] { Form1->FormCreate(); });
    Form2 = new TForm2(settings);
    ladoris::guarded([] { Form2->FormCreate(); });
    Form3 = new TForm3;
    Form1->show();

    int code = 0;
    QTimer::singleShot(200, [&] {
        ladoris::guarded([] {
            Form1->ComboBox1->setItemIndex(0);
            Form1->ComboBox1Change();
            Form1->Button1Click();
        });
        QApplication::processEvents();
        if (!Form1->grab().toImage().save(output, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
            failed = true;
        }
        if (!aboutOutput.isEmpty()) {
            Form3->showForm();
            QApplication::processEvents();
            if (!Form3->grab().toImage().save(aboutOutput, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(aboutOutput));
                failed = true;
            }
        }
        code = failed ? 1 : 0;
        QApplication::quit();
    });
    QApplication::exec();

    delete Form3;
    delete Form2;
    delete Form1;
    return code;
}
