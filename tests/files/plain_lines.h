#pragma once
// The lines of a fingering file's bytes by the reading rules, written plainly and
// apart from the reader on purpose, for tests and the fuzz target to compare the
// reader with: a CR ends a line and one LF right after it is skipped (a LF
// elsewhere is an ordinary character), a Ctrl-Z ends the text, and a last line
// without a CR counts when it is not empty.
#include <string>
#include <string_view>
#include <vector>

namespace plain {

inline std::vector<std::string> lines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> out;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            line += bytes[i];
            continue;
        }
        out.push_back(line);
        line.clear();
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
    }
    if (!line.empty()) {
        out.push_back(line);
    }
    return out;
}

}  // namespace plain
