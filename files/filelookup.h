#pragma once
// Data files are named by bare names and looked for in the working directory
// without regard to letter case ("t_europa.BMP" and "t_europa.bmp" are the same
// file), as on the system the program was first written for.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ladoris {

// ASCII letters compared without case; every other byte exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// The choice among the entries of a folder whose names equal an asked name but
// for letter case: the entry spelled exactly as asked wins, else the first in
// byte order of the names. Entries of every kind count, a folder or a dangling
// link as much as a file, so the entry chosen may be no file to read. The
// lookup of a name (resolveFileName) and the identification scan's choice of
// the fingering files (fingerings/identify.h) are both made by it.
class SpellingChoice {
  public:
    explicit SpellingChoice(std::string_view asked) : asked_(asked) {}

    // An entry's name; one that differs from the asked name in more than
    // letter case is passed over.
    void offer(std::string_view name);
    // The name chosen from those offered so far; none before the first.
    const std::optional<std::string>& chosen() const { return chosen_; }
    // The name spelled as asked has been offered: no further name changes the choice.
    bool settled() const { return chosen_ && *chosen_ == asked_; }

  private:
    std::string asked_;
    std::optional<std::string> chosen_;
};

// The path under `dir` that the bare name `name` stands for: the entry that
// SpellingChoice chooses among the folder's entries, else `dir / name` itself
// (which then does not exist, so opening it fails as a missing file would).
std::filesystem::path resolveFileName(std::string_view name,
                                      const std::filesystem::path& dir = ".");

}  // namespace ladoris
