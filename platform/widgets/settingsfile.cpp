/*
 * Reads, checks, edits and rewrites a small INI-style settings file. look resolves the path,
 * following a symbolic link to its real target, rejects anything that is not a regular file within
 * kMaxBytes, reads it and classes it as Settings or Foreign; the Found it returns is what save and
 * moveAside act on. value and withValue work on the text alone through linesOf and parse, so line
 * ends and untouched lines are kept byte for byte. save writes a new file beside the target and
 * renames it over it; moveAside renames a file to a free ".bad" name.
 */
#include "platform/widgets/settingsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "files/datafile.h"

namespace ladoris::settingsfile {

namespace {

std::string systemError(int err) {
    return std::strerror(err);
}

// Only reached for a path stat has already found not to be a regular file, so links and regular
// files need no case here.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "something else";
}

// Strips spaces and tabs at both ends only; "  a b\t" gives "a b", an all-blank input an empty
// view.
std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// One line of the text: its body and what ends it ("\n", "\r\n", or nothing
// for a last line without a line end).
struct Line {
    std::string_view body;
    std::string_view end;
};

// Splits at LF; a CR is dropped from the body only right before an LF, so a lone CR stays in it.
// "a\r\nb" gives {"a", "\r\n"} and {"b", ""}. An empty text gives no lines, and a text ending in
// LF no empty last line. The views point into `text`, which must outlive the result.
std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        std::size_t bodyEnd = lf == std::string_view::npos ? text.size() : lf;
        if (lf != std::string_view::npos && bodyEnd > start && text[bodyEnd - 1] == '\r') {
            --bodyEnd;
        }
        lines.push_back(
            {text.substr(start, bodyEnd - start), text.substr(bodyEnd, next - bodyEnd)});
        start = next;
    }
    return lines;
}

// What a line is: blank or comment, a section header, a key, or none of these.
struct Parsed {
    // Other covers blank lines and lines starting with ";" or "#" after leading blanks.
    enum class Kind { Other, Section, Key, Bad } kind = Kind::Other;
    std::string_view name;   // the section's or the key's
    std::string_view value;  // the key's
};

Parsed parse(std::string_view body) {
    const std::string_view t = trim(body);
    if (t.empty() || t.front() == ';' || t.front() == '#') {
        return {};
    }
    if (t.front() == '[') {
        if (t.back() != ']') {
            return {Parsed::Kind::Bad, {}, {}};
        }
        // "[]" is a section with an empty name; a line starting with "[" but not ending in "]" is
        // Bad.
        return {Parsed::Kind::Section, trim(t.substr(1, t.size() - 2)), {}};
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos || trim(t.substr(0, eq)).empty()) {
        return {Parsed::Kind::Bad, {}, {}};
    }
    // The name ends at the first "="; "a = b=c" gives the name "a" and the value "b=c".
    return {Parsed::Kind::Key, trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

// Whether the bytes are UTF-8 with no control character but tab, CR LF and LF.
bool isPlainUtf8(std::string_view text) {
    // The decoder is stateless over the whole input, so a truncated multi-byte sequence at the end
    // counts as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (utf8.hasError()) {
        return false;
    }
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const char16_t c = decoded[i].unicode();
        const bool lineEnd =
            c == u'\n' || (c == u'\r' && i + 1 < decoded.size() && decoded[i + 1] == u'\n');
        // A CR is allowed only directly before an LF; tab is the one other control below 0x20, and
        // DEL with the C1 range is refused.
        if ((c < 0x20 && c != u'\t' && !lineEnd) || (c >= 0x7F && c < 0xA0)) {
            return false;
        }
    }
    return true;
}

// A descriptor closed when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

int writeAll(int fd, std::string_view bytes) {
    // Loops over short writes and retries on EINTR; the result is 0 or the errno of the failing
    // write.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace

Found look(const std::string& path) {
    Found found;
    found.file = path;
    struct stat linkStat {};
    // lstat looks at the path itself, so a symbolic link is known even when stat through it fails,
    // and a dangling link then counts as unusable rather than as no file.
    const bool linked = ::lstat(path.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        // A plain missing path returns found with its default kind and empty text.
        if ((err == ENOENT || err == ENOTDIR) && !linked) {
            return found;  // nothing there yet; a save says if its folder cannot be made
        }
        found.kind = Found::Kind::Unusable;
        found.why = err == ELOOP     ? "it is a loop of symbolic links"
                    : err == ENOENT  ? "it is a link to nothing"
                    : err == ENOTDIR ? "it is a link to nothing"
                                     : systemError(err);
        return found;
    }
    if (!S_ISREG(st.st_mode)) {
        found.kind = Found::Kind::Unusable;
        found.why = linked ? std::string("it is a link to ") + kindOf(st.st_mode) +
                                 ", not to a regular file"
                           : std::string("it is ") + kindOf(st.st_mode) + ", not a regular file";
        return found;
    }
    // The size from stat is checked before anything is read.
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxBytes) {
        found.kind = Found::Kind::Unusable;
        found.why = "it is larger than 64 KiB";
        return found;
    }
    // For a link, found.file becomes the real target, so save later replaces the target and leaves
    // the link in place.
    if (linked) {
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                               &std::free);
        if (!real) {
            found.kind = Found::Kind::Unusable;
            found.why = systemError(errno);
            return found;
        }
        found.file = real.get();
    }
    // Opened without blocking and checked again to be a regular file, for one
    // that was replaced since the look.
    DataFile file;
    int err = file.open(found.file);
    if (err == 0) {
        // The read is capped at kMaxBytes again, since the file may have grown since the stat.
        err = file.readAll(found.text, kMaxBytes);
    }
    if (err != 0) {
        found.kind = Found::Kind::Unusable;
        found.why = err == kNotRegularFile ? "it is not a regular file"
                    : err == kTooLarge     ? "it is larger than 64 KiB"
                                           : systemError(err);
        // A failed read never leaves partial text in the result.
        found.text.clear();
        return found;
    }
    found.kind = isSettingsText(found.text) ? Found::Kind::Settings : Found::Kind::Foreign;
    return found;
}

// Every line must be other than Bad; an empty text, having no lines, counts as settings text.
bool isSettingsText(std::string_view text) {
    if (!isPlainUtf8(text)) {
        return false;
    }
    for (const Line& line : linesOf(text)) {
        if (parse(line.body).kind == Parsed::Kind::Bad) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> value(std::string_view text, std::string_view section,
                                 std::string_view key) {
    std::optional<std::string> found;
    // Keys before any header belong to the section with the empty name; names are compared
    // exactly, letter case included.
    std::string_view current;
    for (const Line& line : linesOf(text)) {
        const Parsed p = parse(line.body);
        if (p.kind == Parsed::Kind::Section) {
            current = p.name;
        } else if (p.kind == Parsed::Kind::Key && current == section && p.name == key) {
            // A later match overwrites an earlier one, so the last occurrence of the key wins.
            found = std::string(p.value);
        }
    }
    return found;
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
    const std::vector<Line> lines = linesOf(text);
    // New lines take the first line's ending, CR LF or LF; an empty text uses LF.
    const std::string_view eol = !lines.empty() && lines.front().end == "\r\n" ? "\r\n" : "\n";
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::ptrdiff_t keyLine = -1;
    std::ptrdiff_t sectionEnd = -1;  // the last header or key line of the section
    std::string_view current;
    // When the section appears several times, sectionEnd is the last header or key of any of them
    // and keyLine the last matching key; earlier duplicates of the key stay untouched.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = parse(lines[i].body);
        if (p.kind == Parsed::Kind::Section) {
            current = p.name;
            if (current == section) {
                sectionEnd = static_cast<std::ptrdiff_t>(i);
            }
        } else if (p.kind == Parsed::Kind::Key && current == section) {
            sectionEnd = static_cast<std::ptrdiff_t>(i);
            if (p.name == key) {
                keyLine = static_cast<std::ptrdiff_t>(i);
            }
        }
    }
    std::string out;
    out.reserve(text.size() + entry.size() + section.size() + 8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto index = static_cast<std::ptrdiff_t>(i);
        if (index == keyLine) {
            // The key's line keeps its indentation and its line end.
            const std::size_t indent = lines[i].body.find_first_not_of(" \t");
            out += lines[i].body.substr(0, indent);
            out += entry;
            out += lines[i].end;
            continue;
        }
        out += lines[i].body;
        out += lines[i].end;
        // The entry goes right after the section's last header or key line, before any blank or
        // comment lines that follow. For "[a]\nx=1" with y=2 the last line has no end, so an eol
        // comes first and the entry gets none: "[a]\nx=1\ny=2".
        if (keyLine < 0 && index == sectionEnd) {
            if (lines[i].end.empty()) {
                out += eol;
            }
            out += entry;
            out += lines[i].end.empty() ? std::string_view() : eol;
        }
    }
    // A missing section is appended after one blank line: "k=v" with section s and key=value gives
    // "k=v\n\n[s]\nkey=value\n".
    if (keyLine < 0 && sectionEnd < 0) {
        if (!out.empty()) {
            if (out.back() != '\n') {
                out += eol;
            }
            out += eol;
        }
        out += "[" + std::string(section) + "]";
        out += eol;
        out += entry;
        out += eol;
    }
    return out;
}

std::string save(const Found& found, std::string_view text) {
    namespace fs = std::filesystem;
    if (text.size() > kMaxBytes) {
        return "it would be larger than 64 KiB";  // and so not read at the next start
    }
    const fs::path file(found.file);
    const fs::path dir = file.parent_path();
    std::error_code ec;
    // A missing folder is made with all its parents before the new file is created in it.
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            return "cannot make the folder " + dir.string() + ": " + ec.message();
        }
    }
    // A new file beside the old one, made by this run alone (never opened
    // through a link), with the old file's permissions or, for a new one, those
    // the user's umask gives.
    struct stat old {};
    const bool hasOld = ::stat(found.file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (hasOld && ::access(found.file.c_str(), W_OK) != 0) {
        return systemError(errno);  // a file the user made read-only stays as it is
    }
    std::string temp;
    Descriptor out;
    for (int attempt = 0; out.fd < 0; ++attempt) {
        // The temporary name sits in the target's folder, so the rename never crosses file
        // systems; for "settings.ini" and pid 4242 the first try is ".settings.ini.4242-0".
        temp = (dir / ("." + file.filename().string() + "." + std::to_string(::getpid()) + "-" +
                       std::to_string(attempt)))
                   .string();
        out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        hasOld ? (old.st_mode & 07777) : 0666);
        // Only EEXIST moves on to the next name, for at most 101 tries; any other error ends the
        // save at once.
        if (out.fd < 0 && (errno != EEXIST || attempt == 100)) {
            return systemError(errno);
        }
    }
    int err = 0;
    if (hasOld) {
        // Exactly the old file's permissions, whatever the umask; and, for a
        // run as root (sudo), its owner, so that the user can still change it.
        if (::fchmod(out.fd, old.st_mode & 07777) != 0) {
            err = errno;
        }
        // Only a root run changes the owner, and only when the old file is not root's; a failing
        // fchown is ignored.
        if (::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0)) {
            static_cast<void>(::fchown(out.fd, old.st_uid, old.st_gid));
        }
    }
    if (err == 0) {
        err = writeAll(out.fd, text);
    }
    if (err == 0 && ::fsync(out.fd) != 0) {
        err = errno;
    }
    // The descriptor is taken out of the guard before closing, so the close error can be reported
    // and the guard never closes it again.
    const int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    // rename replaces the target in one step, so a reader sees either the old file or the new one
    // whole.
    if (err == 0 && ::rename(temp.c_str(), found.file.c_str()) != 0) {
        err = errno;
    }
    // On any failure the temporary file is removed and the target is left as it was.
    if (err != 0) {
        ::unlink(temp.c_str());
        return systemError(err);
    }
    // The rename itself reaches the disk with its folder.
    Descriptor folder{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // A failing open or fsync of the folder is ignored; the save still counts as done.
    if (folder.fd >= 0) {
        ::fsync(folder.fd);
    }
    // An empty string means success.
    return {};
}

std::string moveAside(const Found& found, std::string& why) {
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = found.file + ".bad" + (n > 1 ? "." + std::to_string(n) : "");
        if (::renameat2(AT_FDCWD, found.file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) ==
            0) {
            return aside;
        }
        int err = errno;
        // Without RENAME_NOREPLACE, a name that exists, even as a dangling link, is skipped before
        // a plain rename.
        if (err == EINVAL || err == ENOSYS) {
            // A file system that cannot rename without replacing: look first.
            struct stat st {};
            if (::lstat(aside.c_str(), &st) == 0) {
                continue;
            }
            if (::rename(found.file.c_str(), aside.c_str()) == 0) {
                return aside;
            }
            err = errno;
        }
        // Any error but a taken name stops at once, setting why and returning an empty path.
        if (err != EEXIST) {
            why = systemError(err);
            return {};
        }
    }
    why = "there are 100 files of that name set aside already";
    return {};
}

}  // namespace ladoris::settingsfile
