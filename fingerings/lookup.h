#pragma once
// The fingering files and the lookup of one chord's fingerings in them.
//
// A fingering file ("C.apl", "C#.apl", ...) is a Windows-1251 text of blocks:
// a header line ("*" and a chord type name) followed by at most 10 fingering
// lines, each block ended by the next line that holds a "*". Lines stay bytes.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "files/textfile.h"

namespace ladoris {

enum class LookupOutcome {
    Done,     // the whole file was read (the list may be empty)
    NoFile,   // the file could not be opened
    TooLong,  // a block passed 10 lines: the 11th was delivered, then the read stopped
};

// Reads the fingering file `fileName` (a bare name such as "C#.apl", looked up in
// `dir` without regard to letter case) through `AplFile`, and delivers every
// fingering line of each block headed exactly by `header` (bytes, e.g. "*m") to
// `append`, in file order. Only regular files are opened. A file that cannot be
// read after the open, or one beyond the reader's bounds, raises ladoris::Error
// naming the file ("Line too long in C.apl"); the lines delivered before stay
// delivered. A line handed to `append` is valid during the call only. The file
// is open only while the lookup runs. `FingeringCount` counts the lines taken
// from the block being read, from 0 at each header that matches.
LookupOutcome applicature(TextFile& AplFile, int& FingeringCount, const std::filesystem::path& dir,
                          std::string_view fileName, std::string_view header,
                          const std::function<void(std::string_view line)>& append);
// As above, for a caller that keeps no count.
inline LookupOutcome applicature(TextFile& AplFile, const std::filesystem::path& dir,
                                 std::string_view fileName, std::string_view header,
                                 const std::function<void(std::string_view line)>& append) {
    int FingeringCount = 0;
    return applicature(AplFile, FingeringCount, dir, fileName, header, append);
}

// A root name with its characters 3 to 7 removed (UTF-8 characters):
// "C# (Db)" -> "C#"; texts of two characters or fewer stay whole.
std::string shortRootName(std::string_view rootTextUtf8);
// "Нет файла аппликатур " + name + ".apl !" (UTF-8).
std::string noFileMessage(std::string_view shortRootName);
// "Добавь * в конец файла " + name + ".apl !" (UTF-8).
std::string tooLongMessage(std::string_view shortRootName);

}  // namespace ladoris
