/*
 * Finds the directory entry that a bare name stands for when its letter case may differ.
 * resolveFileName tries the exact spelling first and lists the folder only when no entry bears it,
 * offering each name to a SpellingChoice until it settles.
 */
#include "files/filelookup.h"

#include <system_error>

namespace ladoris {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<unsigned char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<unsigned char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

void SpellingChoice::offer(std::string_view name) {
    if (settled() || !equalsIgnoreCase(name, asked_)) {
        return;
    }
    // The exact spelling replaces any earlier pick, and otherwise the lowest name in byte order is
    // kept: for "a.BMP", offered "A.bmp" and then "a.bmp", "A.bmp" stays, because 'A' (0x41) sorts
    // before 'a'.
    if (name == asked_ || !chosen_ || name < *chosen_) {
        chosen_ = std::string(name);
    }
}

std::filesystem::path resolveFileName(std::string_view name, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::path exact = dir / fs::path(std::string(name));
    SpellingChoice choice(name);
    std::error_code ec;
    // symlink_status counts a dangling link as present.
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) {
        choice.offer(name);  // settles the choice: the folder need not be listed
    } else {
        // A listing error ends the loop, and with nothing chosen the exact path is returned, to
        // fail when opened.
        for (fs::directory_iterator it(dir, ec), end; !choice.settled() && !ec && it != end;
             it.increment(ec)) {
            choice.offer(it->path().filename().string());
        }
    }
    return choice.chosen() ? dir / *choice.chosen() : exact;
}

}  // namespace ladoris
