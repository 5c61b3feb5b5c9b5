/*
 * Finds the program's data on disk. isDataName matches a file name against the data names,
 * ignoring case. holdsProgramData lists a folder until one matching regular file turns up.
 * findStandardFolder tries the folders beside the program, then the installed one, and returns the
 * first that holds data.
 */
#include "tunings/places.h"

#include <array>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/filelookup.h"

namespace ladoris::tunings {

namespace fs = std::filesystem;

namespace {

bool isDataName(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kNames = {
        "textura.bmp", "1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav"};
    constexpr std::string_view kFingeringExtension = ".apl";
    // Hidden names are refused before any match, so ".apl" alone and ".C.apl" never count.
    if (name.empty() || name.front() == '.') {
        return false;
    }
    if (name.size() > kFingeringExtension.size() &&
        equalsIgnoreCase(name.substr(name.size() - kFingeringExtension.size()),
                         kFingeringExtension)) {
        return true;
    }
    for (const std::string_view data : kNames) {
        if (equalsIgnoreCase(name, data)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool holdsProgramData(const fs::path& dir) {
    std::error_code ec;
    // Errors from opening or advancing end the loop, so a missing or unreadable folder gives false
    // instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (isDataName(it->path().filename().string()) && it->is_regular_file(statError)) {
            return true;
        }
    }
    return false;
}

fs::path installedDataDir() {
    return LADORIS_INSTALLED_DATA_DIR;
}

std::optional<fs::path> findStandardFolder(const fs::path& programDir, const fs::path& installed) {
    std::vector<fs::path> candidates;
    if (!programDir.empty()) {
        candidates = {programDir / "share", programDir / ".." / "share" / "ladoris"};
    }
    candidates.push_back(installed);
    for (const fs::path& dir : candidates) {
        if (!dir.empty() && holdsProgramData(dir)) {
            std::error_code ec;
            const fs::path absolute = fs::absolute(dir, ec);
            // The path stays as given when it cannot be made absolute. lexically_normal then turns
            // programDir/../share/ladoris into the plain share/ladoris path.
            return (ec ? dir : absolute).lexically_normal();
        }
    }
    return std::nullopt;
}

}  // namespace ladoris::tunings
