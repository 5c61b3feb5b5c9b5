#include "files/filelookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(FileLookup, ExactFirstThenFirstCaseInsensitiveInNameOrder) {
    auto dir = fs::path(testing::TempDir()) / "lookup";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* n : {"t_europa.bmp", "T_EUROPA.BMP", "c.apl"}) {
        std::ofstream(dir / n) << n;
    }
    EXPECT_EQ(ladoris::resolveFileName("t_europa.bmp", dir), dir / "t_europa.bmp");
    EXPECT_EQ(ladoris::resolveFileName("T_EUROPA.BMP", dir), dir / "T_EUROPA.BMP");
    EXPECT_EQ(ladoris::resolveFileName("t_Europa.Bmp", dir), dir / "T_EUROPA.BMP");
    EXPECT_EQ(ladoris::resolveFileName("C.apl", dir), dir / "c.apl");
    EXPECT_EQ(ladoris::resolveFileName("D.apl", dir), dir / "D.apl");
}

// The one choice among names that differ in letter case alone, whatever order
// they are offered in: the spelling asked for, else the first in byte order;
// other names are passed over.
TEST(FileLookup, SpellingChoice) {
    const struct {
        const char* asked;
        std::vector<std::string> offered;
        std::optional<std::string> chosen;
    } kCases[] = {
        {"C.apl", {"c.apl", "C.APL", "C.apl"}, "C.apl"},
        {"C.apl", {"c.apl", "C.APL"}, "C.APL"},
        {"C.apl", {"C.APL", "c.apl"}, "C.APL"},
        {"C.apl", {"D.apl", "C.apl.bak", "Ç.apl"}, std::nullopt},
        {"t_europa.BMP", {"T_EUROPA.BMP", "t_europa.bmp"}, "T_EUROPA.BMP"},
    };
    for (const auto& c : kCases) {
        ladoris::SpellingChoice choice(c.asked);
        for (const std::string& name : c.offered) {
            choice.offer(name);
        }
        EXPECT_EQ(choice.chosen(), c.chosen) << c.asked;
    }
}
