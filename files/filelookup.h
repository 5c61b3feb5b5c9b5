#pragma once
// Data files are named by bare names and looked for in the working directory
// without regard to letter case ("t_europa.BMP" and "t_europa.bmp" are the same
// file), as on the system the program was first written for.
#include <filesystem>
#include <string>
#include <string_view>

namespace ladoris {

// ASCII letters compared without case; every other byte exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// The path under `dir` that the bare name `name` stands for: the entry of exactly
// that name when there is one, else the first entry, in byte order of the names,
// that equals it without regard to case; else `dir / name` itself (which then
// does not exist, so opening it fails as a missing file would).
std::filesystem::path resolveFileName(std::string_view name,
                                      const std::filesystem::path& dir = ".");

}  // namespace ladoris
