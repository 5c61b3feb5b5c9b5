#pragma once
// The chord's name as the summary line writes its symbol, and the file name
// proposed for its diagram.
#include <string>
#include <string_view>

namespace ladoris {

// The first name of the chord's symbol in a summary line: the text before
// " - ", and of that the text before " (" where the root has a flat name too.
// "C#m7 (Dbm7) - ..." gives "C#m7", "C - ..." gives "C"; a line without " - "
// is taken whole.
std::string chordSymbol(std::string_view summaryLine);

// "<name><extension>" ("C#m7.svg"), with every character a file name cannot
// hold on Linux, Windows or macOS replaced by "_": "/", "\", ":", "*", "?", '"',
// "<", ">", "|" and the control characters (NUL included). An empty name gives
// "аккорд<extension>".
std::string proposedFileName(std::string_view name, std::string_view extension);

}  // namespace ladoris
