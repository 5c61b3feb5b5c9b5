#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/tuning/tuning.h"

namespace ladoris::art {

// Told the name of each file once it is written, on the writing thread.
using FileWritten = std::function<void(const std::string& name)>;

// How many files writeDataFiles writes.
inline constexpr int kDataFileCount = 10;

// Writes the program's data files for a tuning into `dir`: the pictures and
// the tones below, and the tuning file (kTuningFileName, theory/tuning.h) that
// names the tuning they were made for, as one line of six pitches, string 6
// first. Returns the names.
std::vector<std::string> writeDataFiles(
    const std::filesystem::path& dir, const tuning::OpenPitch& openPitch = tuning::kStandardTuning,
    const FileWritten& written = {});

// What writeDataFiles writes into the tuning file: "D2 A2 D3 G3 B3 E4\n".
std::string tuningFileText(const tuning::OpenPitch& openPitch);

// "textura.bmp", and "t_europa.bmp" and "t_usa.bmp" with the note names of the
// tuning.
std::vector<std::string> writeDataPictures(
    const std::filesystem::path& dir, const tuning::OpenPitch& openPitch = tuning::kStandardTuning,
    const FileWritten& written = {});

// The reference tones "1.wav" to "6.wav" of the open strings, string 1 first.
// A pitch's tone is synthesised once per process (the strings' pitches side by
// side, on threads of their own) and kept for the next folder; several threads
// may write tones at once.
std::vector<std::string> writeTones(const std::filesystem::path& dir,
                                    const tuning::OpenPitch& openPitch = tuning::kStandardTuning,
                                    const FileWritten& written = {});

// Writes the pictures that the windows carry (the resources folder) into `dir`.
// Returns the names.
std::vector<std::string> writeResourceFiles(const std::filesystem::path& dir);

}  // namespace ladoris::art
