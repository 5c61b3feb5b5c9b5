#pragma once
// A complete data folder for a tuning: the program run in it shows that
// tuning's fingerings and note rulers and plays its open strings.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "tools/tuning/tuning.h"

namespace ladoris::tuning {

// A folder that could not be written; what() is one line naming it and the cause.
class FolderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the data folder of `openPitch` at `dir`: the thirteen fingering files
// (C.apl .. A#.apl, H.apl, B.apl), textura.bmp, t_europa.bmp, t_usa.bmp,
// 1.wav .. 6.wav, the tuning file that names the tuning, and last the manifest
// of them all (tools/tuning/manifest.h). The parent of `dir` must exist.
//
// The folder is replaced as tools/tuning/folderswap.h describes: a kill at any
// moment leaves it whole, old or new, and the next run cleans up what a killed
// one left. An existing `dir` is replaced only when it holds nothing besides a
// data folder's own files, so that a mistyped folder of other things is never
// removed, and, when it has a manifest, only when they are as tunegen wrote
// them, so that no file changed by hand is lost.
//
// Throws FolderError: "cannot write <dir>: <cause>" ("there is no folder
// <parent>", "the working folder no longer exists", "C.apl was changed by
// hand; give a new folder or remove it first", the system's message for a
// failure while writing), or "no folder given: its name is empty".
//
// Returns true when it wrote the folder, false when it kept one (keepWhole).
struct WriteOptions {
    // Told the steps done of all there are (1 of 12 .. 12 of 12), on the
    // writing thread, after each step; the tones take most of the time.
    std::function<void(int done, int total)> progress;
    // A whole data folder of the same tuning at `dir` (isWholeDataFolder) is
    // kept as it is, also one that another process finished while this one
    // waited to write there.
    bool keepWhole = false;
};
bool writeDataFolder(const std::filesystem::path& dir, const OpenPitch& openPitch,
                     const WriteOptions& options = {});

// Whether `dir` is a data folder that writeDataFolder finished for `openPitch`:
// its manifest, written last, is there and every file it lists is there
// (tools/tuning/manifest.h: manifestComplete), and its tuning file names
// `openPitch` as writeDataFolder wrote it. A folder cut short, or missing a
// file since, is not whole; a file edited by hand is not looked at.
bool isWholeDataFolder(const std::filesystem::path& dir, const OpenPitch& openPitch);

}  // namespace ladoris::tuning
