/*
 * Helpers for the art tests. readBytes loads a whole file as bytes, and le reads an unsigned
 * little-endian field of up to four bytes. freshTempDir empties and recreates a per-tag folder
 * under the system temp directory, with the process id in its name so that concurrent runs stay
 * apart.
 */
#pragma once
// Helpers shared by the art tests: generated files in a temporary folder and
// little-endian header fields.

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ladoris::art::testing {

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t le(const std::string& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    // Starts from the highest byte, so the bytes 01 02 give 0x0201; b.at throws if the field runs
    // past the end.
    for (int i = size - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(b.at(at + static_cast<std::size_t>(i)));
    }
    return v;
}

inline std::filesystem::path freshTempDir(const std::string& tag) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ladoris_art_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace ladoris::art::testing
