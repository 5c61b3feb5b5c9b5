#pragma once
// Where the program's data lies. The program reads its data by bare names from
// its working directory; these tell whether a folder holds any, and find the
// shipped standard data, so that a program started elsewhere can move there.
#include <filesystem>
#include <optional>

namespace ladoris::tunings {

// Whether `dir` holds any of the program's data as the program looks it up,
// without regard to letter case: a fingering file "*.apl", the fretboard
// picture "textura.bmp" or a tone "1.wav" .. "6.wav", each a regular file or a
// link to one. Hidden entries (".C.apl") do not count; a folder that is not
// there or cannot be listed holds none.
bool holdsProgramData(const std::filesystem::path& dir);

// The folder the package installs the data into, fixed when the program was
// built: <prefix>/share/ladoris.
std::filesystem::path installedDataDir();

// The shipped standard data: the first of these folders that holds the
// program's data, `programDir` being the folder of the program file:
//   <programDir>/share              the build tree (build/dev/ladoris, build/dev/share)
//   <programDir>/../share/ladoris   installed (/usr/bin/ladoris, /usr/share/ladoris)
//   `installed`
// as an absolute path without "." or ".."; none when none of them holds data.
std::optional<std::filesystem::path> findStandardFolder(
    const std::filesystem::path& programDir,
    const std::filesystem::path& installed = installedDataDir());

}  // namespace ladoris::tunings
