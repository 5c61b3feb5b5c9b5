#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ladoris::art {

// Writes the program's data files into `dir`: "textura.bmp", "t_europa.bmp",
// "t_usa.bmp" and the reference tones "1.wav" to "6.wav". Returns the names.
std::vector<std::string> writeDataFiles(const std::filesystem::path& dir);

// Writes the pictures that the windows carry (the resources folder) into `dir`.
// Returns the names.
std::vector<std::string> writeResourceFiles(const std::filesystem::path& dir);

}  // namespace ladoris::art
