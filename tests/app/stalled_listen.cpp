// The program as app/main.cpp runs it, driven from inside: the tuner listens
// until what it hears has been read and has then stalled, and the main window
// is closed. It says "closing" just before; the test that runs it times the
// rest. Error boxes go to standard error instead of waiting for a click.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/program.h"
#include "platform/audio/capturedevice.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "tuner/form2.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ladoris::setErrorBoxHandler([](const QString&, const QString& text) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    });
    bool heard = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (Form2 == nullptr || Form2->ListenBtn == nullptr) {
            Form1->BitBtn5->click();  // Настроить гитару
            Form2->ListenBtn->click();
            return;
        }
        heard = heard || !Form2->LabelNote->text().isEmpty();
        if (heard && Form2->Capture->isStalled() && Form2->LabelNote->text().isEmpty()) {
            watch.stop();
            std::printf("closing\n");
            std::fflush(stdout);
            Form1->close();
        }
    });
    watch.start(20);
    return ladoris::runProgram(app);
}
