// The chord box of a fingering: its dots, marks, first fret, rows and barre.
#include "diagram/chorddiagram.h"

#include <gtest/gtest.h>

#include "files/error.h"

namespace {

using ladoris::ChordDiagram;
using ladoris::DiagramBarre;
using ladoris::DiagramDot;
using ladoris::Hand;
using ladoris::makeChordDiagram;

// One expected box for six frets, where 0 is an open string and 99 a muted one. Dots are {string,
// fret} pairs listed from string 6 towards string 1, mutes and opens are string numbers in the
// same order, and a barre reads {fret, from string, to string}, so F is {1, 6, 1}. baseFret is the
// first fret shown and fretsShown the number of rows.
struct Case {
    const char* what;
    std::array<int, 6> frets;  // string 1 first
    std::vector<DiagramDot> dots;
    std::vector<int> mutes, opens;
    std::optional<DiagramBarre> barre;
    int baseFret, fretsShown;
};

// Each case is traced from its frets: "position V" has fretted frets 5 to 7, so the box starts at
// 5 and still shows five rows, while "spans seven frets from III" reaches from fret 3 to fret 9,
// so 9 − 3 + 1 = 7 rows are shown from fret 3. "C at III up to fret 5" keeps the nut because frets
// 3 to 5 fit within rows 1 to 5.
TEST(ChordDiagram, FromSixFrets) {
    const Case cases[] = {
        {"open C", {0, 1, 0, 2, 3, 99}, {{5, 3}, {4, 2}, {2, 1}}, {6}, {3, 1}, {}, 1, 5},
        {"F barre",
         {1, 1, 2, 3, 3, 1},
         {{6, 1}, {5, 3}, {4, 3}, {3, 2}, {2, 1}, {1, 1}},
         {},
         {},
         DiagramBarre{1, 6, 1},
         1,
         5},
        {"position V",
         {5, 5, 6, 7, 7, 5},
         {{6, 5}, {5, 7}, {4, 7}, {3, 6}, {2, 5}, {1, 5}},
         {},
         {},
         DiagramBarre{5, 6, 1},
         5,
         5},
        {"Bm barre from string 5",
         {2, 3, 4, 4, 2, 99},
         {{5, 2}, {4, 4}, {3, 4}, {2, 3}, {1, 2}},
         {6},
         {},
         DiagramBarre{2, 5, 1},
         1,
         5},
        {"C at III up to fret 5 starts at the nut",
         {3, 5, 5, 5, 3, 99},
         {{5, 3}, {4, 5}, {3, 5}, {2, 5}, {1, 3}},
         {6},
         {},
         DiagramBarre{3, 5, 1},
         1,
         5},
        {"open strings under a shape at VII",
         {0, 8, 9, 7, 99, 0},
         {{4, 7}, {3, 9}, {2, 8}},
         {5},
         {6, 1},
         {},
         7,
         5},
        {"spans eight frets from the nut",
         {8, 99, 99, 99, 99, 1},
         {{6, 1}, {1, 8}},
         {5, 4, 3, 2},
         {},
         {},
         1,
         8},
        {"spans seven frets from III",
         {9, 99, 99, 99, 99, 3},
         {{6, 3}, {1, 9}},
         {5, 4, 3, 2},
         {},
         {},
         3,
         7},
        {"all muted", {99, 99, 99, 99, 99, 99}, {}, {6, 5, 4, 3, 2, 1}, {}, {}, 1, 5},
        {"all open", {0, 0, 0, 0, 0, 0}, {}, {}, {6, 5, 4, 3, 2, 1}, {}, 1, 5},
        // four fingers hold these one by one: no barre
        {"open A", {0, 2, 2, 2, 0, 99}, {{4, 2}, {3, 2}, {2, 2}}, {6}, {5, 1}, {}, 1, 5},
        {"small F", {1, 1, 2, 3, 99, 99}, {{4, 3}, {3, 2}, {2, 1}, {1, 1}}, {6, 5}, {}, {}, 1, 5},
        // an open string between the ends would be stopped by a flat finger
        {"open string inside",
         {3, 0, 3, 5, 5, 3},
         {{6, 3}, {5, 5}, {4, 5}, {3, 3}, {1, 3}},
         {},
         {2},
         {},
         1,
         5},
        {"muted string inside",
         {8, 99, 9, 10, 10, 8},
         {{6, 8}, {5, 10}, {4, 10}, {3, 9}, {1, 8}},
         {2},
         {},
         {},
         8,
         5},
        {"four strings at X: fingers enough",
         {10, 10, 11, 12, 99, 99},
         {{4, 12}, {3, 11}, {2, 10}, {1, 10}},
         {6, 5},
         {},
         {},
         10,
         5},
        {"barre at VIII short of string 1",
         {99, 8, 8, 10, 10, 8},
         {{6, 8}, {5, 10}, {4, 10}, {3, 8}, {2, 8}},
         {1},
         {},
         DiagramBarre{8, 6, 2},
         8,
         5},
    };
    // SCOPED_TRACE tags any failure with the case's name. The chord name "X" plays no part in the
    // layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChordDiagram d = makeChordDiagram(c.frets, "X");
        EXPECT_EQ(d.dots, c.dots);
        EXPECT_EQ(d.mutes, c.mutes);
        EXPECT_EQ(d.opens, c.opens);
        EXPECT_EQ(d.barre, c.barre);
        EXPECT_EQ(d.baseFret, c.baseFret);
        // nut() is checked for every case to be true exactly when the box starts at fret 1.
        EXPECT_EQ(d.nut(), c.baseFret == 1);
        EXPECT_EQ(d.fretsShown, c.fretsShown);
    }
}

// For the right hand, string 6 lands in column 0 and string 1 in column 5; the left hand reverses
// this. Only the columns change, not the dots.
TEST(ChordDiagram, LeftHandedIsMirrored) {
    const ChordDiagram right = makeChordDiagram({0, 1, 0, 2, 3, 99}, "C");
    const ChordDiagram left = makeChordDiagram({0, 1, 0, 2, 3, 99}, "C", "", 0, Hand::Left);
    for (int string = 1; string <= 6; ++string) {
        EXPECT_EQ(right.column(string), 6 - string);
        EXPECT_EQ(left.column(string), string - 1);
    }
    EXPECT_EQ(left.dots, right.dots);
}

// The caption joins the tuning name and "каподастр N" with ", ", leaving out either part when the
// tuning is empty or the capo is 0. The name is passed through as given.
TEST(ChordDiagram, CaptionNamesTuningAndCapo) {
    const std::array<int, 6> c = {0, 1, 0, 2, 3, 99};
    EXPECT_EQ(makeChordDiagram(c, "C").caption, "");
    EXPECT_EQ(makeChordDiagram(c, "C", "Drop D").caption, "Drop D");
    EXPECT_EQ(makeChordDiagram(c, "C", "", 2).caption, "каподастр 2");
    EXPECT_EQ(makeChordDiagram(c, "C", "Drop D", 2).caption, "Drop D, каподастр 2");
    EXPECT_EQ(makeChordDiagram(c, "C#m7").name, "C#m7");
}

// Frets below 0 or above 24 throw ladoris::Error, and so does 98; 99 means muted. 24 and 20 are
// accepted, a capo of −1 is refused, and the message names the refused fret and the 1 to 24 range.
TEST(ChordDiagram, FretsOffTheNeckAreRefused) {
    for (const int fret : {-1, 25, 98}) {
        EXPECT_THROW(makeChordDiagram({0, 0, fret, 0, 0, 0}, "C"), ladoris::Error) << fret;
    }
    EXPECT_NO_THROW(makeChordDiagram({24, 0, 0, 0, 0, 20}, "C"));
    EXPECT_THROW(makeChordDiagram({0, 0, 0, 0, 0, 0}, "C", "", -1), ladoris::Error);
    try {
        makeChordDiagram({0, 0, 30, 0, 0, 0}, "C");
        FAIL();
    } catch (const ladoris::Error& e) {
        EXPECT_STREQ(e.what(), "Лад 30 не нарисовать: на грифе лады от 1 до 24");
    }
}

}  // namespace
