/*
 * Checks how a fret field is read from a fingering line. ReadFretField takes the field at a
 * 1-based position: at most two characters, and fewer where the line ends. It throws an Error that
 * quotes the field when the field is not a whole integer. readFrets reads six such fields, or
 * gives nullopt.
 */
#include "fingerings/fingeringline.h"

#include <gtest/gtest.h>

#include "files/error.h"

namespace {

// Runs ReadFretField and returns the thrown Error's message, or "no error" when it returns
// normally, so the tables compare messages directly.
std::string errorOf(std::string_view line, int position) {
    try {
        ladoris::ReadFretField(line, position);
    } catch (const ladoris::Error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(ReadFretField, Conversion) {
    const std::pair<std::string_view, int> good[] = {
        {"01", 1}, {"00", 0}, {"99", 99}, {" 5", 5}, {"-1", -1}, {"+7", 7}, {"5", 5}, {"07x", 7},
    };
    for (const auto& [line, value] : good) {
        EXPECT_EQ(ladoris::ReadFretField(line, 1), value) << line;
    }
    EXPECT_EQ(ladoris::ReadFretField("01 02 02 03 00 9", 16), 9);  // last character alone
}

TEST(ReadFretField, ConversionErrorNamesTheField) {
    const std::pair<std::string_view, std::string_view> bad[] = {
        {"5 ", "'5 ' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"  ", "'  ' is not a valid integer value"},
        {"a1", "'a1' is not a valid integer value"},
        {"-", "'-' is not a valid integer value"},
        {"- ", "'- ' is not a valid integer value"},
        {"+-", "'+-' is not a valid integer value"},
        {"\t1", "'\t1' is not a valid integer value"},
        {"\xE0\xE1", "'аб' is not a valid integer value"},  // cp1251 shown as UTF-8
    };
    for (const auto& [line, message] : bad) {
        EXPECT_EQ(errorOf(line, 1), message) << line;
    }
    // Position 16 lies past the end of both the 14- and the 15-character line, so the field is
    // empty and is quoted as ''.
    EXPECT_EQ(errorOf("01 02 02 03 00", 16), "'' is not a valid integer value");
    EXPECT_EQ(errorOf("01 02 02 03 00 ", 16), "'' is not a valid integer value");
}

TEST(ReadFrets, SixFieldsOrNone) {
    EXPECT_EQ(ladoris::readFrets("01 02 02 03 00 99"), (std::array<int, 6>{1, 2, 2, 3, 0, 99}));
    EXPECT_EQ(ladoris::readFrets("15 16 -1  5 01 01"), (std::array<int, 6>{15, 16, -1, 5, 1, 1}));
    EXPECT_EQ(ladoris::readFrets("01 02 02 03 00"), std::nullopt);
    EXPECT_EQ(ladoris::readFrets("01 02 0x 03 00 99"), std::nullopt);
}
