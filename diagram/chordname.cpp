// The chord's name from the summary line, and a file name made of it.
#include "diagram/chordname.h"

namespace ladoris {

std::string chordSymbol(std::string_view summaryLine) {
    std::string_view symbol = summaryLine.substr(0, summaryLine.find(" - "));
    return std::string(symbol.substr(0, symbol.find(" (")));
}

std::string proposedFileName(std::string_view name, std::string_view extension) {
    static constexpr std::string_view kRefused = "/\\:*?\"<>|";
    std::string file = name.empty() ? std::string("аккорд") : std::string(name);
    for (char& c : file) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
            kRefused.find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    return file + std::string(extension);
}

}  // namespace ladoris
