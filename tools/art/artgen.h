#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/tuning/tuning.h"

namespace ladoris::art {

// Writes the program's data files for a tuning into `dir`: the pictures and
// the tones below, and the tuning file (kTuningFileName, theory/tuning.h) that
// names the tuning they were made for, as one line of six pitches, string 6
// first. Returns the names.
std::vector<std::string> writeDataFiles(
    const std::filesystem::path& dir, const tuning::OpenPitch& openPitch = tuning::kStandardTuning);

// "textura.bmp", and "t_europa.bmp" and "t_usa.bmp" with the note names of the
// tuning.
std::vector<std::string> writeDataPictures(
    const std::filesystem::path& dir, const tuning::OpenPitch& openPitch = tuning::kStandardTuning);

// The reference tones "1.wav" to "6.wav" of the open strings, string 1 first.
std::vector<std::string> writeTones(const std::filesystem::path& dir,
                                    const tuning::OpenPitch& openPitch = tuning::kStandardTuning);

// Writes the pictures that the windows carry (the resources folder) into `dir`.
// Returns the names.
std::vector<std::string> writeResourceFiles(const std::filesystem::path& dir);

}  // namespace ladoris::art
