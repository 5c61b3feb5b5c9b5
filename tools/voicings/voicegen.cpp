// voicegen <outdir>: writes the fingering library of standard tuning (C.apl ..
// A#.apl, H.apl, B.apl).
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/voicings/voicings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: voicegen <outdir>\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        ladoris::voicings::writeLibrary(dir);
    } catch (const std::exception& e) {
        std::cerr << "voicegen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
