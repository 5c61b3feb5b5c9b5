/*
 * Keeps and checks the SHA-256 manifest of a data folder. writeManifest hashes every regular file
 * present except the manifest, in sorted name order. replaceRefusal first screens each entry's
 * kind and name, then, when a manifest exists, parses it and compares each other file's hash with
 * its line. manifestComplete only checks that every listed file exists. All reads go through
 * DataFile with a 64 MiB cap, and parseManifest is the parser both checks share.
 */
#include "tools/tuning/manifest.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "files/datafile.h"
#include "theory/tuning.h"
#include "tools/tuning/sha256.h"

namespace ladoris::tuning {

namespace fs = std::filesystem;

namespace {

// Far above any file tunegen writes (the largest is about 400 KB).
constexpr std::size_t kMaxFileBytes = 64u << 20;

const std::string kByHand = " by hand; give a new folder or remove it first";

// Any name ending in .apl, .bmp or .wav counts, so "notes.wav" passes this check.
bool isOwnName(const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return ext == ".apl" || ext == ".bmp" || ext == ".wav" || name == kTuningFileName ||
           name == kManifestFileName;
}

// The whole file, or the reason it cannot be read.
int readFile(const fs::path& path, std::string& bytes) {
    DataFile file;
    const int error = file.open(path);
    return error != 0 ? error : file.readAll(bytes, kMaxFileBytes);
}

// Codes other than the two DataFile ones are read as errno values.
std::string reasonText(int error) {
    if (error == kNotRegularFile) {
        return "it is not a regular file";
    }
    if (error == kTooLarge) {
        return "it is larger than 64 MiB";
    }
    return std::generic_category().message(error);
}

// The manifest's lines as name -> checksum; false when a line is not one.
bool parseManifest(std::string_view text, std::map<std::string, std::string>& sums) {
    while (!text.empty()) {
        // With no newline left, find gives npos and the final unterminated line runs to the end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The min keeps remove_prefix within the text when the last line has no newline.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        // 67 is 64 digits, a space, a mode character (' ' or '*') and at least one name character,
        // as in "<64 digits>  C.apl".
        if (line.size() < 67 || line[64] != ' ' || (line[65] != ' ' && line[65] != '*')) {
            return false;
        }
        std::string sum(line.substr(0, 64));
        for (char& c : sum) {
            // A-F become a-f, so upper- and lower-case digits store the same sum.
            c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
                return false;
            }
        }
        const std::string name(line.substr(66));
        // A name holding '/' is rejected, so a line can only name a file directly in the folder.
        if (name.find('/') != std::string::npos) {
            return false;
        }
        // A repeated name keeps the sum of its last line.
        sums[name] = sum;
    }
    return true;
}

}  // namespace

void writeManifest(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != kManifestFileName) {
            names.push_back(name);
        }
    }
    // Sorting makes the manifest independent of directory order.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        std::string bytes;
        if (const int error = readFile(dir / name, bytes); error != 0) {
            throw fs::filesystem_error(
                "cannot read " + name, dir / name,
                std::error_code(error > 0 ? error : EIO, std::generic_category()));
        }
        text += sha256Hex(bytes) + "  " + name + "\n";
    }
    const fs::path path = dir / kManifestFileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Checked after close so that a failed flush is also caught.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string replaceRefusal(const fs::path& dir) {
    std::error_code ec;
    // symlink_status makes a symlink, even one to a folder, count as not a folder.
    if (!fs::is_directory(fs::symlink_status(dir, ec))) {
        return "it exists and is not a folder";
    }
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A subfolder, a symlink or any file named outside the data names stops the check at the
        // first such entry.
        if (!it->is_regular_file(ec) || !isOwnName(name)) {
            return "it holds " + name + ", which is not a data file; give a new folder";
        }
        names.push_back(name);
    }
    // A listing that fails part-way refuses with its message rather than allowing the replace.
    if (ec) {
        return ec.message();
    }
    // Without a manifest only the entry names have been checked, and the folder may be replaced.
    if (std::find(names.begin(), names.end(), kManifestFileName) == names.end()) {
        return "";
    }
    std::string bytes;
    if (const int error = readFile(dir / kManifestFileName, bytes); error != 0) {
        return std::string(kManifestFileName) + " cannot be read: " + reasonText(error);
    }
    std::map<std::string, std::string> sums;
    if (!parseManifest(bytes, sums)) {
        return std::string(kManifestFileName) + " was changed" + kByHand;
    }
    // Sorted so that, of several changed files, the one reported is the first by name, whatever
    // the listing order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name == kManifestFileName) {
            continue;
        }
        const auto sum = sums.find(name);
        if (sum == sums.end()) {
            return name + " was added" + kByHand;
        }
        // A file that cannot be read refuses the replace rather than being counted as unchanged.
        if (const int error = readFile(dir / name, bytes); error != 0) {
            return name + " cannot be read: " + reasonText(error);
        }
        if (sha256Hex(bytes) != sum->second) {
            return name + " was changed" + kByHand;
        }
    }
    return "";
}

bool manifestComplete(const fs::path& dir) {
    std::string bytes;
    std::map<std::string, std::string> sums;
    // An empty manifest counts as incomplete, so a folder whose manifest lists nothing is never
    // whole.
    if (readFile(dir / kManifestFileName, bytes) != 0 || !parseManifest(bytes, sums) ||
        sums.empty()) {
        return false;
    }
    std::error_code ec;
    return std::all_of(sums.begin(), sums.end(), [&](const auto& line) {
        // A listed name that is missing, a folder or a symlink makes the folder incomplete.
        return fs::is_regular_file(fs::symlink_status(dir / line.first, ec));
    });
}

}  // namespace ladoris::tuning
