// The chord's name from the summary line and the file name proposed for it.
#include "diagram/chordname.h"

#include <gtest/gtest.h>

namespace {

// The symbol is the summary line's text up to its first space, so "C# (Db) - …" gives "C#". A line
// without a space is returned whole, and an empty line gives an empty symbol.
TEST(ChordName, FirstNameOfTheSymbol) {
    const std::pair<const char*, const char*> cases[] = {
        {"C - мажорное трезвучие:  До,Ми,Соль (C,E,G)", "C"},
        {"C# (Db) - мажорное трезвучие:  До#,Фа,Соль# (C#,F,G#)", "C#"},
        {"C#m7 (Dbm7) - малый минорный септаккорд:  ...", "C#m7"},
        {"A#7+5 (Bb7+5) - малый мажорный септаккорд с повышенной квинтой:  ...", "A#7+5"},
        {"H - мажорное трезвучие:  Си,Ре#,Фа# (H,D#,F#)", "H"},
        {"Gm7-5", "Gm7-5"},
        {"", ""},
    };
    for (const auto& [line, name] : cases) {
        EXPECT_EQ(ladoris::chordSymbol(line), name) << line;
    }
}

// Backslash, slash, colon, star, question mark, quote, angle brackets, bar and control characters
// each become "_", while # + - are kept. The NUL case is built with an explicit length 4 so that
// the NUL stays in the string. An empty name falls back to "аккорд", and the extension is appended
// as given.
TEST(ChordName, FileNameHoldsNoRefusedCharacter) {
    const std::pair<std::string, const char*> cases[] = {
        {"C#m7", "C#m7.svg"},
        {"A#7+5", "A#7+5.svg"},
        {"Am7-5", "Am7-5.svg"},
        {"C6/9", "C6_9.svg"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i.svg"},
        {std::string("C\0m\n", 4), "C_m_.svg"},
        {"", "аккорд.svg"},
    };
    for (const auto& [name, file] : cases) {
        EXPECT_EQ(ladoris::proposedFileName(name, ".svg"), file);
    }
    EXPECT_EQ(ladoris::proposedFileName("C", ".png"), "C.png");
}

}  // namespace
