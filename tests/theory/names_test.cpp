/*
 * Checks the note-name tables in theory.h for both naming modes: the caption, the twelfth letter,
 * the root list items and the ruler picture of each mode, the length limits of letter and solfège
 * names, and the shape of the chord titles. Every test reads only values returned for a given mode
 * or fixed tables, and none calls applyNamingModeToNoteLetters.
 */
#include <string>

#include <gtest/gtest.h>

#include "theory/theory.h"

namespace ladoris {
namespace {

// The two modes differ in the twelfth letter, in the flat name inside root item 10 and in the
// ruler picture file.
TEST(NamingModeCaption, ValuesOfEachMode) {
    const NamingModeValues& europe = namingModeValues(NamingMode::Europe);
    EXPECT_EQ(europe.caption, "ЕВРОПА");
    EXPECT_EQ(europe.letter11, "H");
    EXPECT_EQ(europe.rootItem10, "A# (B)");
    EXPECT_EQ(europe.rootItem11, "H");
    EXPECT_EQ(europe.ruler, "t_europa.bmp");
    const NamingModeValues& usa = namingModeValues(NamingMode::Usa);
    EXPECT_EQ(usa.caption, "США");
    EXPECT_EQ(usa.letter11, "B");
    EXPECT_EQ(usa.rootItem10, "A# (Bb)");
    EXPECT_EQ(usa.rootItem11, "B");
    EXPECT_EQ(usa.ruler, "t_usa.bmp");
}

TEST(NoteTables, StartStateAndFixedCapacities) {
    const NoteLetterTable NoteLetters = noteLetters(NamingMode::Europe);
    EXPECT_EQ(NoteLetters[11], "H");
    const std::array<std::string_view, kNoteCount> expected{
        "C", "C# (Db)", "D", "D# (Eb)", "E", "F", "F# (Gb)", "G", "G# (Ab)", "A", "A# (B)", "H"};
    EXPECT_EQ(rootItems(NamingMode::Europe), expected);
    for (int i = 0; i < kNoteCount; ++i) {
        const auto n = static_cast<size_t>(i);
        // Lengths are counted in code points by utf8Length, because each Cyrillic letter takes two
        // bytes in UTF-8; a letter name fits in two code points and a solfège name in five.
        EXPECT_LE(utf8Length(NoteLetters[n]), 2u) << i;
        EXPECT_LE(utf8Length(NoteSolfege[n]), 5u) << i;
        // The letter name is the head of the root list entry.
        EXPECT_EQ(rootHead(expected[n]), NoteLetters[n]) << i;
    }
    // Note 8's solfège name reaches the five-code-point limit exactly.
    EXPECT_EQ(NoteSolfege[8], "Соль#");
    EXPECT_EQ(utf8Length(NoteSolfege[8]), 5u);
}

TEST(NoteTables, ChordTitlesBeginWithBlankAndEndWithColonBlank) {
    for (std::string_view title : ChordTitles) {
        // ASSERT ends the test on a title shorter than three bytes, before substr is taken from
        // its last two bytes.
        ASSERT_GE(title.size(), 3u);
        EXPECT_EQ(title.front(), ' ') << title;
        EXPECT_EQ(title.substr(title.size() - 2), ": ") << title;
    }
    EXPECT_EQ(ChordTypeItems[0], "мажор");
    EXPECT_EQ(ChordTypeItems[18], "-9");
    EXPECT_EQ(ChordTitles[10], " малый мажорный септаккорд с повышенной квинтой: ");
}

TEST(NoteTables, OnlyTheTwelfthNoteAndItsRootItemsFollowTheMode) {
    const NoteLetterTable europe = noteLetters(NamingMode::Europe);
    const NoteLetterTable usa = noteLetters(NamingMode::Usa);
    EXPECT_EQ(europe[11], "H");
    EXPECT_EQ(usa[11], "B");
    EXPECT_EQ(usa[10], "A#");  // only note 11 changes its letter
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(usa[i], europe[i]) << i;
    }
    const auto europeItems = rootItems(NamingMode::Europe);
    const auto usaItems = rootItems(NamingMode::Usa);
    EXPECT_EQ(usaItems[10], "A# (Bb)");
    EXPECT_EQ(usaItems[11], "B");
    // The loop stops before index 10 because root item 10 also changes, through the flat name in
    // its parentheses.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(usaItems[i], europeItems[i]) << i;
    }
    EXPECT_EQ(NoteSolfege[11], "Си");
}

}  // namespace
}  // namespace ladoris
