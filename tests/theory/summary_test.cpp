/*
 * Exercises the helpers that build the one-line chord summary. rootHead and flatName split a root
 * list entry into its letter and its parenthesised flat name, chordNotesText spells a chord with a
 * given letter table, and summaryLine joins the root item, the type item, the type index and that
 * notes text. The cases fix the exact output in both naming modes, the handling of malformed
 * parentheses and out-of-range types, and the 95-code-point bound on the longest line.
 */
#include <string>

#include <gtest/gtest.h>

#include "theory/theory.h"

namespace ladoris {
namespace {

// The head is the first two code points, not bytes, so "До#" gives "До"; shorter text, including
// the empty string, comes back whole.
TEST(RootHead, FirstTwoCharactersOrWholeText) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"C", "C"}, {"C# (Db)", "C#"}, {"H", "H"},   {"A# (Bb)", "A#"}, {"B", "B"},
        {"", ""},   {"До#", "До"},     {"Си", "Си"}, {"Ля# (B)", "Ля"},
    };
    for (const auto& [text, head] : cases) {
        EXPECT_EQ(rootHead(text), head) << text;
    }
}

// With no "(" the result is nullopt; otherwise it is the text between the first "(" and the first
// ")", and it is empty when that ")" is missing or lies before the "(".
TEST(FlatName, TextBetweenFirstParentheses) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"C# (Db)", "Db"},    {"A# (B)", "B"}, {"A# (Bb)", "Bb"}, {"C", std::nullopt},
        {"", std::nullopt},   {"X ()", ""},    {"X (ab", ""},  // no ")": negative count
        {"X) (ab)", ""},       // first ")" before "(": negative count
        {"X (a(b)c)", "a(b"},  // first "(" and first ")"
        {"(Ре)", "Ре"},
    };
    for (const auto& [text, flat] : cases) {
        EXPECT_EQ(flatName(text), flat) << text;
    }
}

// One expected summary line: the naming mode, the root index into rootItems and the type index
// into ChordTypeItems and the titles.
struct LineCase {
    NamingMode mode;
    int root;
    int type;
    std::string_view line;
};

// The type item is appended both to the head and to the flat name, so root 1 with "m" gives "C#m
// (Dbm)", followed by " - ", the title and the notes text.
TEST(SummaryLine, LinesOfTheChords) {
    const LineCase cases[] = {
        {NamingMode::Europe, 0, 0, "C -  мажорное трезвучие:  До,Ми,Соль (C,E,G)"},
        {NamingMode::Europe, 0, 1, "Cm -  минорное трезвучие:  До,Ре#,Соль (C,D#,G)"},
        {NamingMode::Europe, 1, 0, "C# (Db) -  мажорное трезвучие:  До#,Фа,Соль# (C#,F,G#)"},
        {NamingMode::Europe, 1, 1, "C#m (Dbm) -  минорное трезвучие:  До#,Ми,Соль# (C#,E,G#)"},
        {NamingMode::Europe, 10, 1, "A#m (Bm) -  минорное трезвучие:  Ля#,До#,Фа (A#,C#,F)"},
        {NamingMode::Usa, 10, 1, "A#m (Bbm) -  минорное трезвучие:  Ля#,До#,Фа (A#,C#,F)"},
        {NamingMode::Europe, 11, 0, "H -  мажорное трезвучие:  Си,Ре#,Фа# (H,D#,F#)"},
        {NamingMode::Usa, 11, 0, "B -  мажорное трезвучие:  Си,Ре#,Фа# (B,D#,F#)"},
        {NamingMode::Usa, 11, 1, "Bm -  минорное трезвучие:  Си,Ре,Фа# (B,D,F#)"},
        {NamingMode::Usa, 10, 10,
         "A#7+5 (Bb7+5) -  малый мажорный септаккорд с повышенной квинтой:  "
         "Ля#,Ре,Фа#,Соль# (A#,D,F#,G#)"},
    };
    for (const LineCase& c : cases) {
        const auto items = rootItems(c.mode);
        const auto r = static_cast<size_t>(c.root);
        const auto t = static_cast<size_t>(c.type);
        // The mode changes both the flat name taken from the root item and the letters in the
        // notes' parentheses; the solfège names before them stay the same.
        EXPECT_EQ(summaryLine(items[r], ChordTypeItems[t], c.type,
                              chordNotesText(c.root, c.type, noteLetters(c.mode))),
                  c.line);
    }
}

// The summary line of the last switch stays until the next change; the next
// chord is spelled with the new letter.
TEST(SummaryLine, SwitchAffectsOnlyTheNextLine) {
    const std::string before =
        summaryLine("E", "мажор", 0, chordNotesText(4, 0, noteLetters(NamingMode::Europe)));
    EXPECT_EQ(before, "E -  мажорное трезвучие:  Ми,Соль#,Си (E,G#,H)");
    EXPECT_EQ(summaryLine("E", "m", 1, chordNotesText(4, 1, noteLetters(NamingMode::Usa))),
              "Em -  минорное трезвучие:  Ми,Соль,Си (E,G,B)");
}

// Type indexes 19 and -1 select no title, so the line ends with the separator and the given notes
// text.
TEST(SummaryLine, TypeOutOfRangeHasNoTitle) {
    EXPECT_EQ(summaryLine("C", "x", 19, " "), "Cx -  ");
    // Even without a title, the type item still goes into the parentheses after the flat name.
    EXPECT_EQ(summaryLine("C# (Db)", "x", -1, " "), "C#x (Dbx) -  ");
}

// Builds every line for both modes, every root and every type, and checks that each one fits in 95
// code points.
TEST(SummaryLine, LongestLineIs95Characters) {
    size_t longest = 0;
    std::string longestLine;
    for (NamingMode mode : {NamingMode::Europe, NamingMode::Usa}) {
        const NoteLetterTable letters = noteLetters(mode);
        const auto items = rootItems(mode);
        for (int root = 0; root < kNoteCount; ++root) {
            for (int type = 0; type < kChordTypeCount; ++type) {
                const std::string line = summaryLine(items[static_cast<size_t>(root)],
                                                     ChordTypeItems[static_cast<size_t>(type)],
                                                     type, chordNotesText(root, type, letters));
                const size_t length = utf8Length(line);
                EXPECT_LE(length, 95u) << line;
                // The strict comparison keeps the first line of the greatest length; the Europe
                // form "(B7+5)" is one code point shorter than the Usa form "(Bb7+5)", so the Usa
                // line is the one kept.
                if (length > longest) {
                    longest = length;
                    longestLine = line;
                }
            }
        }
    }
    EXPECT_EQ(longest, 95u);
    EXPECT_EQ(longestLine,
              "A#7+5 (Bb7+5) -  малый мажорный септаккорд с повышенной квинтой:  "
              "Ля#,Ре,Фа#,Соль# (A#,D,F#,G#)");
}

// "ЕВРОПА" is twelve bytes but six code points.
TEST(Utf8Length, CountsCodePoints) {
    EXPECT_EQ(utf8Length(""), 0u);
    EXPECT_EQ(utf8Length("C#"), 2u);
    EXPECT_EQ(utf8Length("Соль#"), 5u);
    EXPECT_EQ(utf8Length("ЕВРОПА"), 6u);
}

}  // namespace
}  // namespace ladoris
