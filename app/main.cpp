// Ладорис: chords, fingerings and a tuner for the guitar.
#include <QApplication>

#include "app/program.h"
#include "platform/widgets/fonts.h"

int main(int argc, char** argv) {
    ladoris::useProgramFonts();
    QApplication app(argc, argv);
    return ladoris::runProgram(app);
}
