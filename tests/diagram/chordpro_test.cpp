// The ChordPro define line of a chord box.
#include "diagram/chordpro.h"

#include <gtest/gtest.h>

namespace {

// The define line lists string 6 first, with x for muted strings. Fretted strings are counted from
// base-fret, so A at V (frets 5 5 6 7 7 5) prints 1 3 3 2 1 1. Em7 at VII traces as string 6 open
// → 0, string 5 → x, then 7 → 1, 9 → 3, 8 → 2, with string 1 open → 0. The hand never changes the
// line.
TEST(ChordPro, DefineLine) {
    struct Case {
        std::array<int, 6> frets;  // string 1 first
        const char* name;
        ladoris::Hand hand;
        const char* line;
    };
    using ladoris::Hand;
    const Case cases[] = {
        {{0, 1, 0, 2, 3, 99}, "C", Hand::Right, "{define: C base-fret 1 frets x 3 2 0 1 0}"},
        {{0, 1, 0, 2, 3, 99}, "C", Hand::Left, "{define: C base-fret 1 frets x 3 2 0 1 0}"},
        {{1, 1, 2, 3, 3, 1}, "F", Hand::Right, "{define: F base-fret 1 frets 1 3 3 2 1 1}"},
        {{5, 5, 6, 7, 7, 5}, "A", Hand::Right, "{define: A base-fret 5 frets 1 3 3 2 1 1}"},
        {{0, 8, 9, 7, 99, 0}, "Em7", Hand::Right, "{define: Em7 base-fret 7 frets 0 x 1 3 2 0}"},
        {{9, 99, 99, 99, 99, 3}, "G", Hand::Right, "{define: G base-fret 3 frets 1 x x x x 7}"},
        {{99, 99, 99, 99, 99, 99},
         "C#m7",
         Hand::Right,
         "{define: C#m7 base-fret 1 frets x x x x x x}"},
        {{0, 0, 0, 0, 0, 0}, "Em11", Hand::Right, "{define: Em11 base-fret 1 frets 0 0 0 0 0 0}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ladoris::chordProDefine(ladoris::makeChordDiagram(c.frets, c.name, "", 0, c.hand)),
            c.line);
    }
}

}  // namespace
