// artgen: draws the program's pictures and synthesises its reference tones.
//
//   artgen data <dir>       fretboard, note rulers, tones and the tuning file of
//                           standard tuning (the working folder)
//   artgen resources <dir>  the pictures that the windows carry
#include <exception>
#include <iostream>
#include <string_view>

#include "tools/art/artgen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: artgen data|resources <dir>\n";
        return 2;
    }
    const std::string_view what = argv[1];
    try {
        if (what == "data") {
            ladoris::art::writeDataFiles(argv[2]);
        } else if (what == "resources") {
            ladoris::art::writeResourceFiles(argv[2]);
        } else {
            std::cerr << "artgen: unknown command '" << what << "'\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
