#include "fingerings/foldertuning.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "files/datafile.h"
#include "files/textfile.h"

namespace ladoris {

namespace {
constexpr std::size_t kMaxBytes = 4096;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";  // that some editors put first
constexpr char kCtrlZ = 26;

// Why the file cannot be read, in words.
std::string whyUnreadable(int error) {
    switch (error) {
        case kNotRegularFile:
            return "not a regular file";
        case ELOOP:
            return "a loop of symbolic links";
        case EACCES:
        case EPERM:
        case EISDIR:
            return ioErrorMessage(error);
        default:
            return std::strerror(error);
    }
}

std::string failure(const std::string& why) {
    return "Cannot read the tuning in " + std::string(kTuningFileName) + ": " + why +
           "; standard tuning is used";
}
}  // namespace

FolderTuning readFolderTuning(const std::filesystem::path& dir) {
    FolderTuning tuning;
    std::string bytes;
    const int error = readDataFile(dir, kTuningFileName, kMaxBytes, bytes);
    if (error == ENOENT || error == ENOTDIR) {
        return tuning;  // no file: standard tuning, and nothing to say
    }
    if (error == kTooLarge) {
        tuning.error = failure("larger than 4 KiB");
        return tuning;
    }
    if (error != 0) {
        tuning.error = failure(whyUnreadable(error));
        return tuning;
    }
    // A byte 26 (Ctrl-Z) ends the text, as in the program's other text files;
    // the UTF-8 byte order marks before it are passed over (one an editor
    // wrote, or more where files were joined or saved again).
    bytes.resize(std::min(bytes.find(kCtrlZ), bytes.size()));
    std::size_t marks = 0;
    while (std::string_view(bytes).substr(marks).starts_with(kUtf8Mark)) {
        marks += kUtf8Mark.size();
    }
    bytes.erase(0, marks);
    // The one line that is neither blank nor a comment; LF, CR LF or CR ends a line.
    std::string line;
    int lines = 0;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        const std::string_view text = std::string_view(bytes).substr(start, end - start);
        // Blank is white space of any kind, as between the pitches.
        const std::vector<std::string> words = tuningWords(text);
        if (!words.empty() && words.front().front() != '#') {
            line = text;
            ++lines;
        }
        start = end + 1;
    }
    try {
        if (lines > 1) {
            throw TuningError("more than one line of pitches");
        }
        tuning.openPitch = parsePitches(line);
    } catch (const TuningError& e) {
        tuning.openPitch = kStandardTuning;
        tuning.error = failure(e.what());
    }
    return tuning;
}

}  // namespace ladoris
