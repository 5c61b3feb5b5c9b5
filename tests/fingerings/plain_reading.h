#pragma once
// The lookup and the identification scan walked line by line, written plainly and
// apart from the program on purpose, for tests and the fuzz target to compare the
// program's quick paths with.
#include <string>
#include <string_view>
#include <vector>

#include "files/cp1251.h"
#include "tests/files/plain_lines.h"

namespace plain {

struct Taken {
    std::vector<std::string> lines;
    bool tooLong = false;  // an eleventh line was taken, and the lookup ended there
};

// Each block under `header`: its lines up to the next line with a star, at most
// ten (the eleventh is taken, then the lookup ends); the line that ended a block
// is not tested as a header; a read past the end is an empty line.
inline Taken lookup(const std::vector<std::string>& lines, std::string_view header) {
    size_t i = 0;
    const auto next = [&]() { return i < lines.size() ? lines[i++] : std::string(); };
    Taken taken;
    while (i < lines.size()) {
        if (next() != header) {
            continue;
        }
        int count = 0;
        for (std::string line = next(); line.find('*') == std::string::npos; line = next()) {
            taken.lines.push_back(line);
            if (++count > 10) {
                taken.tooLong = true;
                return taken;
            }
        }
    }
    return taken;
}

// For the file "C.apl": a name for every line without a star that occurs whole
// within the key: "C", the type of the last header line before it ("" for a
// major chord) and two blanks.
inline std::vector<std::string> scan(const std::vector<std::string>& lines, std::string_view key) {
    std::vector<std::string> names;
    std::string type;
    for (const std::string& line : lines) {
        if (line.find('*') != std::string::npos) {
            type = line.find("\xEC\xE0\xE6\xEE\xF0") != std::string::npos
                       ? ""
                       : ladoris::cp1251ToUtf8(std::string_view(line).substr(1));
        } else if (!line.empty() && key.find(line) != std::string_view::npos) {
            names.push_back("C" + type + "  ");
        }
    }
    return names;
}

}  // namespace plain
