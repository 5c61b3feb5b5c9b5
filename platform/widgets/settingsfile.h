#pragma once
// The user's settings file as the program keeps it: an INI text of lines
// "[section]", "key=value", blank lines and comments (";" or "#" first),
// changed one key at a time so that every other line stays exactly as it was
// (keys of other programs and versions, comments, line ends).
//
// What lies at the settings path is looked at before anything is opened:
// only a regular file of at most kMaxBytes is ever read or replaced, so a
// FIFO, a device, a folder, a link to one of those, or a huge file is never
// waited on, read or written. A save writes a new file beside the old one and
// renames it over it: a link to a regular file stays a link, and the file it
// leads to is the one replaced.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ladoris::settingsfile {

inline constexpr std::size_t kMaxBytes = 64 * 1024;

// What lies at the settings path, and what a save there would replace.
struct Found {
    enum class Kind {
        Missing,   // nothing yet: a save makes the file and its folder
        Settings,  // a settings file, `text` its bytes
        Foreign,   // a regular file that does not read as one (random bytes, say)
        Unusable,  // no regular file that can be kept: `why` says what it is
    };
    Kind kind = Kind::Missing;
    std::string file;  // the path, or the regular file its links lead to
    std::string text;
    std::string why;  // "it is a FIFO, not a regular file", "it is larger than 64 KiB"
};

// Looks at `path` (stat and lstat, then a non-blocking read of a regular
// file within the bound). Never blocks.
Found look(const std::string& path);

// Whether `text` reads as a settings file: UTF-8 without control characters
// other than tabs and line ends, each line blank, a comment, a "[section]"
// or a "key=value" with a key before the "=". An empty text is one.
bool isSettingsText(std::string_view text);

// The value of `key` in `section` (the last one, if the key is written more
// than once), without the blanks around it; nothing when it is not there.
std::optional<std::string> value(std::string_view text, std::string_view section,
                                 std::string_view key);

// `text` with `key` in `section` set to `value`: the key's line rewritten in
// place, or added after the last line of its section, or the section added
// at the end. Every other line is kept byte for byte.
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

// Writes `text` as found.file: a new file in the same folder (the folders
// made first when they are missing; the old file's permissions and owner
// kept, and a file the user may not write left alone), flushed to the disk
// and renamed over the old one; never a text over kMaxBytes, which the next
// look would refuse. Returns "" or why it could not be saved ("No space left
// on device"); a failed save leaves the old file as it was and no new file
// behind.
std::string save(const Found& found, std::string_view text);

// Renames a foreign found.file aside to "<file>.bad" (or ".bad.2", ".bad.3"
// ... when that is taken), never over another file. Returns the new name, or
// "" and `why`.
std::string moveAside(const Found& found, std::string& why);

}  // namespace ladoris::settingsfile
