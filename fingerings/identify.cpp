#include "fingerings/identify.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/cp1251.h"
#include "platform/core/error.h"
#include "platform/core/filelookup.h"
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
// line never does. A line as long as the key (the usual case) must equal it.
bool occursIn(std::string_view line, std::string_view key) {
    if (line.empty() || line.size() > key.size()) {
        return false;
    }
    if (line.size() == key.size()) {
        return line == key;
    }
    return key.find(line) != std::string_view::npos;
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
        // fdopendir takes over the descriptor it is given, so it gets its own.
        DIR* d = ::fdopendir(::dup(fd_));
        if (d == nullptr) {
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
    // The type name of the last header line read, as UTF-8; it carries over from
    // one file to the next. The chord name written for a match is rebuilt only
    // when the file or the type name changes.
    std::string typeName;
    std::string chord;
    const auto setChord = [&](std::string_view base) {
        chord.assign(base);  // the file system's own text already
        chord += typeName;
        chord += "  ";
    };
    // One reader for all files: its buffer is allocated once.
    TextFile file;
    const Directory directory(dir);
    for (const std::string& name : directory.fingeringFiles()) {
        if (name == skipped) {
            continue;
        }
        const std::string_view base = baseName(name);
        if (!file.openAt(directory.fd(), name.c_str())) {
            throw Error(file.openErrorMessage());
        }
        setChord(base);
        while (!file.eof()) {
            const std::string_view line = file.readLineView();
            if (line.find('*') != std::string_view::npos) {
                if (line.find(kMajorCp1251) != std::string_view::npos) {
                    typeName.clear();
                } else {
                    typeName = cp1251ToUtf8(line.substr(1));
                }
                setChord(base);
            } else if (occursIn(line, key)) {
                append(chord);
            }
        }
        file.close();
    }
}

}  // namespace ladoris
