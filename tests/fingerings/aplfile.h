#pragma once
// The text of a fingering file as the tests write it, for the library's tests,
// the main window's model and the window itself.
#include <initializer_list>
#include <string>
#include <string_view>

#include "files/cp1251.h"

namespace fingerings_test {

// Lines joined with CR LF, each line ended; the bytes as they are given.
inline std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (auto line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

// Lines given in UTF-8, in the files' code page (Windows-1251), each ended by CR LF.
inline std::string aplText(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (auto line : lines) {
        text += ladoris::utf8ToCp1251(line) + "\r\n";
    }
    return text;
}

// "*" + "мажор" in Windows-1251.
inline const std::string kMajorHeader = "*\xEC\xE0\xE6\xEE\xF0";

}  // namespace fingerings_test
