// The chord sheet's boxes: one per position, along the neck, with its label.
#include "diagram/sheet.h"

#include <gtest/gtest.h>

namespace {

// C major's block of the shipped library, as the file holds it.
const std::vector<std::string> kCMajor = {
    "00 01 00 02 03 99", "03 05 05 05 03 99", "08 08 09 10 10 08", "08 05 05 05 07 08",
    "12 13 12 14 15 99", "03 01 00 02 03 99", "00 05 00 02 03 99", "03 05 00 02 03 99",
    "00 05 00 05 03 99", "00 05 05 05 03 99"};

TEST(ChordSheet, OneBoxPerPositionAlongTheNeck) {
    const std::vector<ladoris::SheetDiagram> sheet = ladoris::chordSheet(kCMajor, "C", "Drop D", 2);
    const std::pair<std::array<int, 6>, const char*> expected[] = {
        {{0, 1, 0, 2, 3, 99}, "позиция I · 1 из 10"},
        {{0, 5, 0, 2, 3, 99}, "позиция II · 7 из 10"},
        {{3, 5, 5, 5, 3, 99}, "позиция III · 2 из 10"},
        {{8, 5, 5, 5, 7, 8}, "позиция V · 4 из 10"},
        {{8, 8, 9, 10, 10, 8}, "позиция VIII · 3 из 10"},
        {{12, 13, 12, 14, 15, 99}, "позиция XII · 5 из 10"},
    };
    ASSERT_EQ(sheet.size(), std::size(expected));
    for (size_t i = 0; i < sheet.size(); ++i) {
        EXPECT_EQ(sheet[i].diagram.frets, expected[i].first) << i;
        EXPECT_EQ(sheet[i].label, expected[i].second) << i;
        EXPECT_EQ(sheet[i].diagram.name, "C");
        EXPECT_EQ(sheet[i].diagram.caption, "Drop D, каподастр 2");
    }
}

TEST(ChordSheet, OpenPositionAndLinesWithoutOne) {
    const std::vector<std::string> lines = {"",
                                            "02 02 02",
                                            "0a 00 00 00 00 00",
                                            "-1 00 00 00 00 00",
                                            "99 00 00 99 00 99",
                                            "00 00 00 00 00 00",
                                            "30 00 00 00 00 00",
                                            "30 31 00 00 00 00",
                                            "01 00 00 00 00 00"};
    const std::vector<ladoris::SheetDiagram> sheet = ladoris::chordSheet(lines, "E");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0].label, "открытая позиция · 5 из 9");
    EXPECT_EQ(sheet[1].label, "позиция I · 9 из 9");
    EXPECT_TRUE(ladoris::chordSheet({}, "E").empty());
}

}  // namespace
