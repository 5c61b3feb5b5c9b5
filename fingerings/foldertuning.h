#pragma once
// The tuning of the data folder the program runs in, read from the folder's
// tuning file (theory/tuning.h). The fingerings, note rulers and tones of the
// folder were made for that tuning; a folder without the file is in standard
// tuning.
#include <filesystem>
#include <string>

#include "theory/tuning.h"

namespace ladoris {

struct FolderTuning {
    OpenPitch openPitch = kStandardTuning;
    // Empty when the file was read or is absent; else the message that says
    // why it could not be read (standard tuning is used then).
    std::string error;
};

// The file holds one line of six pitches, string 6 first ("D2 A2 D3 G3 B3
// E4", white space of any kind or commas between them: theory's tuningWords);
// blank lines and lines that begin with "#" are passed over, UTF-8 byte order
// marks at its start and whatever follows a Ctrl-Z are ignored, and the file
// may be no larger than 4 KiB. A file that is there but cannot be read, or
// holds anything else, gives standard tuning and an error such as "Cannot read
// the tuning in tuning.txt: unknown note "X2": ...; standard tuning is used",
// which quotes the text with what cannot be seen written out (visibleText:
// "E\0" for a NUL, "U+FEFF" for a byte order mark within a word) and gives the
// reason of a file that cannot be read in words ("a loop of symbolic links").
FolderTuning readFolderTuning(const std::filesystem::path& dir = ".");

}  // namespace ladoris
