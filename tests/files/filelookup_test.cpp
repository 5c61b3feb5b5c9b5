#include "files/filelookup.h"

#include <gtest/gtest.h>

#include <fstream>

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
