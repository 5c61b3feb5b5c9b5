#pragma once
// Identification of chords from a typed fingering: every fingering file in the
// directory is scanned for lines that occur within the typed key.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "theory/theory.h"

namespace ladoris {

// The typed fret numbers of the six strings (cp1251 bytes) joined by one blank.
std::string typedKey(const std::array<std::string, 6>& fields);

// Names in `dir` that match "*.apl" without regard to letter case: regular files
// only, no hidden ones (a name that begins with "."), in byte order of the names.
std::vector<std::string> listFingeringFiles(const std::filesystem::path& dir);

// Runs the scan over the listed files (skipping "B.apl" in Europe mode and
// "H.apl" in USA mode). For every fingering line that occurs within `key` it
// calls append(base name + current type name + "  ") as UTF-8 text (the base
// name as the file system spells it, the type name converted). A file that
// cannot be opened or read raises ladoris::Error after the names found before it
// were delivered.
void identifyChord(const std::filesystem::path& dir, std::string_view key, NamingMode mode,
                   const std::function<void(const std::string& utf8)>& append);

}  // namespace ladoris
