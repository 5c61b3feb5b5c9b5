#include "fingerings/identify.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/cp1251.h"
#include "platform/core/error.h"
#include "platform/core/filelookup.h"
#include "platform/core/linescan.h"
#include "platform/core/textfile.h"

namespace ladoris {
namespace {
constexpr std::string_view kExtension = ".apl";
// The name of the major chord type in Windows-1251: "мажор".
constexpr std::string_view kMajorCp1251 = "\xEC\xE0\xE6\xEE\xF0";

bool matchesWildcard(std::string_view name) {
    return name.size() >= kExtension.size() &&
           equalsIgnoreCase(name.substr(name.size() - kExtension.size()), kExtension);
}

// The file name up to, not including, its first ".".
std::string_view baseName(std::string_view name) {
    return name.substr(0, name.find('.'));
}

// Whether the whole line occurs as a run of characters within the key. An empty
// line never does. A line as long as the key (the usual case) must equal it;
// its first eight bytes are compared at once, as most lines differ there.
bool occursIn(std::string_view line, std::string_view key) {
    if (line.empty() || line.size() > key.size()) {
        return false;
    }
    if (line.size() == key.size()) {
        if (line.size() >= 8) {
            std::uint64_t a = 0;
            std::uint64_t b = 0;
            std::memcpy(&a, line.data(), 8);
            std::memcpy(&b, key.data(), 8);
            if (a != b) {
                return false;
            }
        }
        return line == key;
    }
    return key.find(line) != std::string_view::npos;
}

// The header line that holds the star at `star` in `text`: from the byte after
// the line end before it to the next CR or the end of the text.
std::string_view headerLine(std::string_view text, size_t star) {
    size_t start = text.rfind('\r', star);
    if (start == std::string_view::npos) {
        start = 0;
    } else {
        ++start;
        if (start < text.size() && text[start] == '\n') {
            ++start;  // the LF of a CR LF belongs to the line end
        }
    }
    const size_t end = std::min(text.find('\r', star), text.size());
    return text.substr(start, end - start);
}
}  // namespace

std::string typedKey(const std::array<std::string, 6>& fields) {
    std::string key = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) {
        key += ' ';
        key += fields[i];
    }
    return key;
}

namespace {
// The directory open for reading: the listing and every open of the scan go
// through one descriptor, so the path is walked once.
class Directory {
  public:
    explicit Directory(const std::filesystem::path& dir)
        : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Directory() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    int fd() const { return fd_; }

    std::vector<std::string> fingeringFiles() const {
        std::vector<std::string> names;
        if (fd_ < 0) {
            return names;
        }
        // fdopendir takes over the descriptor it is given, so it gets its own,
        // closed again when fdopendir refuses it.
        const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) {
            return names;
        }
        DIR* d = ::fdopendir(copy);
        if (d == nullptr) {
            ::close(copy);
            return names;
        }
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d)) {
            std::string_view name = e->d_name;
            if (name.empty() || name[0] == '.' || !matchesWildcard(name)) {
                continue;
            }
            bool regular = e->d_type == DT_REG;
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
                struct stat st {};
                regular = ::fstatat(fd_, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
            }
            if (regular) {  // no directories, FIFOs, sockets, devices or dangling links
                names.emplace_back(name);
            }
        }
        ::closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    int fd_;
};
}  // namespace

std::vector<std::string> listFingeringFiles(const std::filesystem::path& dir) {
    return Directory(dir).fingeringFiles();
}

void identifyChord(const std::filesystem::path& dir, std::string_view key, NamingMode mode,
                   const std::function<void(const std::string& utf8)>& append) {
    const std::string_view skipped = mode == NamingMode::Europe ? "B.apl" : "H.apl";
    // The bytes of the key: a line that begins with any other byte cannot occur
    // in it, which settles most lines at one look.
    std::array<bool, 256> inKey{};
    for (const char c : key) {
        inKey[static_cast<unsigned char>(c)] = true;
    }
    // The type name of the last header line read, as UTF-8; it carries over from
    // one file to the next. The chord name written for a match is rebuilt only
    // when the file or the type name changes.
    // The quick way through a file finds the lines that may occur within keys
    // of up to KeyLineWindows::kMaxKey bytes; longer keys walk every line.
    const bool quickKey = !key.empty() && key.size() <= KeyLineWindows::kMaxKey;
    std::string typeName;
    std::string chord;
    // One reader for all files and scans: its buffer is allocated once.
    static TextFile file;
    struct CloseOnExit {
        ~CloseOnExit() { file.close(); }
    } closeOnExit;
    const Directory directory(dir);
    for (const std::string& name : directory.fingeringFiles()) {
        if (name == skipped) {
            continue;
        }
        if (!file.openAt(directory.fd(), name.c_str())) {
            throw Error(file.openErrorMessage() + " in " + name);
        }
        const std::string_view text = file.text();
        // Header lines are looked for only when they matter: when a line matches,
        // the text back to where the last look ended is searched for the last
        // header line before the match, and at the end of the file for the one
        // that carries over. So every byte is looked at once more at most.
        size_t lookedUpTo = 0;
        bool chordIsStale = true;
        const auto followHeaders = [&](size_t upTo) {
            const size_t star = text.substr(lookedUpTo, upTo - lookedUpTo).rfind('*');
            const size_t from = lookedUpTo;
            lookedUpTo = upTo;
            if (star == std::string_view::npos) {
                return;
            }
            const std::string_view header = headerLine(text, from + star);
            if (header.find(kMajorCp1251) != std::string_view::npos) {
                typeName.clear();
            } else {
                typeName = cp1251ToUtf8(header.substr(1));
            }
            chordIsStale = true;
        };
        const auto visit = [&](std::string_view line) {
            if (line.empty() || !inKey[static_cast<unsigned char>(line[0])] ||
                !occursIn(line, key) || line.find('*') != std::string_view::npos) {
                return;  // not a match; a line with a star is a header line
            }
            followHeaders(static_cast<size_t>(line.data() - text.data()));
            if (chordIsStale) {
                chord.assign(baseName(name));  // the file system's own text already
                chord += typeName;
                chord += "  ";
                chordIsStale = false;
            }
            append(chord);
        };
        Lines lines = file.lines();
        if (!quickKey || !noLineTooLong(text, Lines::kMaxLineBytes)) {
            while (!lines.atEnd()) {
                visit(lines.next());
            }
        } else {
            // Quick way: only the stretches of text that may hold a match are
            // walked line by line (linescan.h); the first lines always are.
            while (!lines.atEnd() && lines.position() < KeyLineWindows::kMinFrom) {
                visit(lines.next());
            }
            const KeyLineWindows windows(text, key);
            size_t at = lines.position();
            while (at < text.size()) {
                const KeyLineWindows::Stretch stretch = windows.next(at);
                Lines part(text.substr(stretch.from), name);
                while (!part.atEnd() && stretch.from + part.position() < stretch.to) {
                    visit(part.next());
                }
                at = stretch.from + part.position();
            }
        }
        followHeaders(text.size());
        file.close();
    }
}

}  // namespace ladoris
