// Ладорис: chords, fingerings and a tuner for the guitar.
#include <QApplication>

#include "app/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return ladoris::runProgram(app);
}
