#include "fingerings/identify.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "files/cp1251.h"
#include "files/error.h"
#include "files/filelookup.h"
#include "files/scopeguard.h"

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

// The root (0..11) whose letter name the base name is, in any letter case, in
// either naming mode; -1 when it is none. The twelfth root answers to both "H"
// and "B".
int rootOfBaseName(std::string_view base) {
    const NoteLetterTable europe = noteLetters(NamingMode::Europe);
    for (int root = 0; root < kNoteCount; ++root) {
        if (equalsIgnoreCase(base, europe[static_cast<size_t>(root)])) {
            return root;
        }
    }
    return equalsIgnoreCase(base, namingModeValues(NamingMode::Usa).letter11) ? kNoteCount - 1 : -1;
}

// Whether the whole line occurs as a run of characters within the key. An empty
// line never does; a line as long as the key (the usual case) must equal it.
bool occursIn(std::string_view line, std::string_view key) {
    if (line.empty() || line.size() > key.size()) {
        return false;
    }
    return line.size() == key.size() ? line == key : key.find(line) != std::string_view::npos;
}

// An entry of the folder that the scan may read.
struct Entry {
    std::string name;
    bool regular = false;
};

// The type name a header line gives: empty for the major chord type, else the
// line after its first character.
std::string typeNameOf(std::string_view header) {
    return header.find(kMajorCp1251) != std::string_view::npos ? std::string()
                                                               : cp1251ToUtf8(header.substr(1));
}

// The last line holding a "*" among the lines of `text` that begin in [from,
// to), where `from` and `to` are where lines begin; none when there is none.
// A line ends at a CR, and one LF right after it belongs to its line end.
std::optional<std::string_view> lastHeaderIn(std::string_view text, size_t from, size_t to) {
    const void* found = ::memrchr(text.data() + from, '*', to - from);
    if (found == nullptr) {
        return std::nullopt;
    }
    const size_t star = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    const void* crBefore = ::memrchr(text.data(), '\r', star);
    size_t begin = 0;
    if (crBefore != nullptr) {
        begin = static_cast<size_t>(static_cast<const char*>(crBefore) - text.data()) + 1;
        if (begin < star && text[begin] == '\n') {
            ++begin;
        }
    }
    const size_t end = std::min(text.find('\r', star), text.size());
    return text.substr(begin, end - begin);
}

[[noreturn]] void cannotList(int error) {
    throw Error(std::string("Cannot read the folder: ") + std::strerror(error));
}

// The folder open for reading: the listing and every open of the scan go
// through one descriptor, so the path is walked once.
class Directory {
  public:
    explicit Directory(const std::filesystem::path& dir)
        : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) {
            cannotList(errno);
        }
    }
    ~Directory() { ::close(fd_); }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    int fd() const { return fd_; }

    // Every visible "*.apl" entry, in byte order, and whether it is a regular
    // file (or a link to one).
    std::vector<Entry> entries() const {
        // fdopendir takes over the descriptor it is given, so it gets its own,
        // closed again when fdopendir refuses it.
        const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) {
            cannotList(errno);
        }
        DIR* d = ::fdopendir(copy);
        if (d == nullptr) {
            const int error = errno;
            ::close(copy);
            cannotList(error);
        }
        ::rewinddir(d);
        std::vector<Entry> found;
        errno = 0;
        while (const dirent* e = ::readdir(d)) {
            std::string_view name = e->d_name;
            if (!name.empty() && name[0] != '.' && matchesWildcard(name)) {
                found.push_back({std::string(name), isRegular(*e)});
            }
            errno = 0;
        }
        const int error = errno;
        ::closedir(d);
        if (error != 0) {
            cannotList(error);
        }
        std::sort(found.begin(), found.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return found;
    }

  private:
    // No directories, FIFOs, sockets, devices or dangling links.
    bool isRegular(const dirent& e) const {
        if (e.d_type != DT_UNKNOWN && e.d_type != DT_LNK) {
            return e.d_type == DT_REG;
        }
        struct stat st {};
        return ::fstatat(fd_, e.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }

    int fd_;
};

std::string lowerCase(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// How the program spells the file of the root whose letter name `name`'s base
// name is ("c.APL" -> "C.apl"); the name itself when it is no root's file.
std::string programSpelling(const std::string& name) {
    const std::string_view base = baseName(name);
    const int root = rootOfBaseName(base);
    if (root < 0 || base.size() + kExtension.size() != name.size()) {
        return name;
    }
    const bool usaLetter = root == kNoteCount - 1 && (base[0] == 'b' || base[0] == 'B');
    return (usaLetter ? std::string(namingModeValues(NamingMode::Usa).letter11)
                      : noteLetters(NamingMode::Europe)[static_cast<size_t>(root)]) +
           std::string(kExtension);
}

// Of names equal but for letter case, the one the lookup reads (see
// listFingeringFiles), when it is a regular file: the lookup's own choice
// (SpellingChoice), made among every entry, so that a folder "C.apl" beside a
// file "c.apl" leaves both unread, as it leaves the lookup without a file.
// `entries` are in byte order, and so is the answer.
std::vector<std::string> fingeringFiles(const std::vector<Entry>& entries) {
    std::map<std::string, std::vector<const Entry*>> groups;  // by the name in lower case
    for (const Entry& entry : entries) {
        groups[lowerCase(entry.name)].push_back(&entry);
    }
    std::vector<std::string> taken;
    taken.reserve(groups.size());
    for (const auto& [lower, group] : groups) {
        SpellingChoice choice(programSpelling(group.front()->name));
        for (const Entry* entry : group) {
            choice.offer(entry->name);
        }
        const auto chosen = std::find_if(
            group.begin(), group.end(), [&](const Entry* e) { return e->name == choice.chosen(); });
        if ((*chosen)->regular) {
            taken.push_back((*chosen)->name);
        }
    }
    std::sort(taken.begin(), taken.end());
    return taken;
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

std::vector<std::string> listFingeringFiles(const std::filesystem::path& dir) {
    return fingeringFiles(Directory(dir).entries());
}

std::string chordRootName(std::string_view fileName, NamingMode mode, int raise) {
    const std::string_view base = baseName(fileName);
    const int root = rootOfBaseName(base);
    if (root < 0) {
        return std::string(base);  // the file system's own text already
    }
    const int sounding = ((root + raise) % kNoteCount + kNoteCount) % kNoteCount;
    return noteLetters(mode)[static_cast<size_t>(sounding)];
}

void identifyChord(TextFile& file, const std::filesystem::path& dir, std::string_view key,
                   NamingMode mode, const std::function<void(const std::string& utf8)>& append,
                   int raise) {
    const std::string_view otherTwelfth =
        namingModeValues(mode == NamingMode::Europe ? NamingMode::Usa : NamingMode::Europe)
            .letter11;
    const ScopeExit closeFile([&] { file.close(); });
    // The type name of the last header line read, as UTF-8; it carries over from
    // one file to the next.
    std::string typeName;
    const Directory directory(dir);
    for (const std::string& name : fingeringFiles(directory.entries())) {
        if (equalsIgnoreCase(name, std::string(otherTwelfth) + std::string(kExtension))) {
            continue;
        }
        if (!file.openAt(directory.fd(), name.c_str())) {
            if (file.openErrorNumber() == ENOENT) {
                continue;  // gone since the folder was listed: no longer one of its files
            }
            throw Error(file.openErrorMessage() + " in " + name);
        }
        const std::string root = chordRootName(name, mode, raise);
        std::string chord;  // the name of a match, made again when the type name changes
        const std::string_view text = file.text();
        // Header lines are rare and matches rarer, so the walk compares every
        // line with the key alone, and the header before a match is looked for
        // back from it, in the lines not yet looked at.
        size_t headersKnownUpTo = 0;
        const auto takeHeaderBefore = [&](size_t end) {
            if (const std::optional<std::string_view> header =
                    lastHeaderIn(text, headersKnownUpTo, end)) {
                typeName = typeNameOf(*header);
                chord.clear();
            }
            headersKnownUpTo = end;
        };
        Lines lines = file.lines();
        while (!lines.atEnd()) {
            const size_t start = lines.position();
            const std::string_view line = lines.next();
            if (occursIn(line, key) && line.find('*') == std::string_view::npos) {
                takeHeaderBefore(start);
                if (chord.empty()) {
                    chord = root + typeName + "  ";
                }
                append(chord);
            }
        }
        takeHeaderBefore(text.size());  // the type name carries over to the next file
        file.close();
    }
}

}  // namespace ladoris
