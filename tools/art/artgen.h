#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ladoris::art {

// Writes the program's data files into `dir`: the pictures and the tones below.
// Returns the names.
std::vector<std::string> writeDataFiles(const std::filesystem::path& dir);

// "textura.bmp", "t_europa.bmp" and "t_usa.bmp".
std::vector<std::string> writeDataPictures(const std::filesystem::path& dir);

// The reference tones "1.wav" to "6.wav".
std::vector<std::string> writeTones(const std::filesystem::path& dir);

// Writes the pictures that the windows carry (the resources folder) into `dir`.
// Returns the names.
std::vector<std::string> writeResourceFiles(const std::filesystem::path& dir);

}  // namespace ladoris::art
