/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 both ways: Cyrillic text, a round
 * trip of every byte value, and '?' for characters with no Windows-1251 byte and for malformed
 * UTF-8.
 */
#include "files/cp1251.h"

#include <gtest/gtest.h>

using ladoris::cp1251ToUtf8;
using ladoris::utf8ToCp1251;

TEST(Cp1251, CyrillicBothWays) {
    const std::string bytes = "*\xEC\xE0\xE6\xEE\xF0";  // "*мажор"
    EXPECT_EQ(cp1251ToUtf8(bytes), "*мажор");
    EXPECT_EQ(utf8ToCp1251("*мажор"), bytes);
    EXPECT_EQ(utf8ToCp1251("ЁёЯ№"), "\xA8\xB8\xDF\xB9");
}

TEST(Cp1251, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    // Every byte 0 to 255 must map to some UTF-8 text that maps back to that same byte.
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all)), all);
}

TEST(Cp1251, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1251("a\xE4\xB8\xAD"
                           "b"),
              "a?b");  // a CJK character
    EXPECT_EQ(utf8ToCp1251("a\xFF"
                           "b"),
              "a?b");
    EXPECT_EQ(utf8ToCp1251("\xD0"), "?");  // cut-off sequence
}
