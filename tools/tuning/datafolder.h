#pragma once
// A complete data folder for a tuning: the program run in it shows that
// tuning's fingerings and note rulers and plays its open strings.
#include <filesystem>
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
// (C.apl .. A#.apl, H.apl, B.apl), textura.bmp, t_europa.bmp, t_usa.bmp and
// 1.wav .. 6.wav. The files go into a hidden sibling folder first, which is
// then renamed to `dir`: `dir` appears whole or not at all, and no sibling is
// left behind on failure. The parent of `dir` must exist. An existing `dir` is
// replaced, but only when it holds nothing besides data files (names ending in
// .apl, .bmp or .wav), so that a mistyped folder of other things is never
// removed. Throws FolderError.
void writeDataFolder(const std::filesystem::path& dir, const OpenPitch& openPitch);

}  // namespace ladoris::tuning
