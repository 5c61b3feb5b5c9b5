#pragma once
// Identification of chords from a typed fingering: every fingering file in the
// directory is scanned for lines that occur within the typed key.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/textfile.h"
#include "theory/theory.h"

namespace ladoris {

// The typed fret numbers of the six strings (cp1251 bytes) joined by one blank.
std::string typedKey(const std::array<std::string, 6>& fields);

// The files of `dir` the scan reads, in byte order of their names: regular
// files (or links to them) whose names end in ".apl" without regard to letter
// case, no hidden ones (a name that begins with "."). Of names that differ in
// letter case alone ("C.apl", "c.APL") at most one is taken, the one the lookup
// of that name reads: the name spelled as the program spells it (the root's
// letter name and ".apl") when there is one, else the first in byte order. The
// choice is made among entries of any kind, as the lookup makes it, so a folder
// or a dangling link "C.apl" beside a file "c.apl" leaves both unread. A folder
// that cannot be listed raises ladoris::Error("Cannot read the folder: " and the
// system's reason, such as "Permission denied").
std::vector<std::string> listFingeringFiles(const std::filesystem::path& dir);

// The name a match in the file `fileName` is given: its base name (up to its
// first "."), or, where that is a root's letter name in any letter case, the
// root's name as the naming mode writes it ("c.apl" -> "C", "h.APL" -> "H"),
// `raise` semitones higher (a capo: "C.apl" raised by 2 -> "D"; a base name
// that is no root's stays as it is).
std::string chordRootName(std::string_view fileName, NamingMode mode, int raise = 0);

// Runs the scan over the listed files, skipping the twelfth root's file of the
// other naming mode ("B.apl" in Europe mode, "H.apl" in USA mode, in any letter
// case). For every fingering line that occurs within `key` it calls
// append(root name + current type name + "  ") as UTF-8 text, the root name
// raised by `raise` semitones (chordRootName). `file` is the
// reader it uses (its buffer is kept from one scan to the next). A file gone
// since the folder was listed is passed over. A folder that cannot be listed,
// or a file that cannot be opened or read, raises ladoris::Error after the
// names found before were delivered.
void identifyChord(TextFile& file, const std::filesystem::path& dir, std::string_view key,
                   NamingMode mode, const std::function<void(const std::string& utf8)>& append,
                   int raise = 0);

}  // namespace ladoris
