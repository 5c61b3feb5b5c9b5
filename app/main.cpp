// The program body: creates the three windows in their order, shows the main
// window and runs until it is closed.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/widgets/errorbox.h"
#include "platform/widgets/hints.h"
#include "tuner/form2.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/look.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends when its main window closes, whatever else is shown.
    QApplication::setQuitOnLastWindowClosed(false);
    {
        QIcon icon;
        for (const char* path : {":/res/icon_app32.bmp", ":/res/icon_main16.bmp"}) {
            const QImage image = ladoris::builtInPicture(QString::fromLatin1(path));
            if (!image.isNull()) {
                icon.addPixmap(QPixmap::fromImage(image));
            }
        }
        QApplication::setWindowIcon(icon);
    }
    ladoris::installHintTiming(app);

    Form1 = new TForm1;
    ladoris::guarded([] { Form1->FormCreate(); });
    Form2 = new TForm2;
    ladoris::guarded([] { Form2->FormCreate(); });
    Form3 = new TForm3;

    QObject::connect(Form1, &TForm1::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    Form1->show();
    const int code = QApplication::exec();

    // The tuner window closes its audio device when it goes, so a tone stops.
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    return code;
}
