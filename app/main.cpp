// Ладорис: chords, fingerings and a tuner for the guitar.
#include <QApplication>
#include <thread>

#include "app/program.h"
#include "platform/widgets/fonts.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    // What needs no GUI is done beside the GUI's start: the font set-up (which
    // must be in place before the first text is measured) and reading the
    // fretboard picture.
    std::thread fonts([] { ladoris::useProgramFonts(); });
    TForm1::prefetchPictures();
    QApplication app(argc, argv);
    fonts.join();
    return ladoris::runProgram(app);
}
