// The fretboard as an instrument: the cell under a point, shapes clicked onto
// the board and named, and the fingerings reached by their position.
#include "fixture.h"

namespace {

using ladoris::BoardCell;
using ladoris::cellAt;
using model_test::ModelTest;

TEST(CellAt, WindowPointToStringAndFret) {
    struct Case {
        int x, y;
        std::optional<BoardCell> right;  // drawn for a right-handed player
        std::optional<BoardCell> left;   // mirrored
    };
    const Case cases[] = {
        {0, 143, BoardCell{1, 0}, std::nullopt},  // the nut; left-handed: past fret 15
        {55, 162, BoardCell{1, 0}, BoardCell{1, 14}},
        {56, 163, BoardCell{2, 1}, BoardCell{2, 14}},
        {73, 150, BoardCell{1, 1}, BoardCell{1, 14}},  // on fret 1's finger mark
        {90, 262, BoardCell{6, 1}, BoardCell{6, 13}},
        {91, 200, BoardCell{3, 2}, BoardCell{3, 13}},
        {238, 210, BoardCell{4, 6}, BoardCell{4, 9}},
        {546, 243, BoardCell{6, 15}, BoardCell{6, 0}},
        {494, 243, BoardCell{6, 13}, BoardCell{6, 1}},  // left-handed: fret 1 at 494..528
        {528, 243, BoardCell{6, 14}, BoardCell{6, 1}},
        {529, 243, BoardCell{6, 14}, BoardCell{6, 0}},
        {580, 243, BoardCell{6, 15}, BoardCell{6, 0}},
        {581, 243, std::nullopt, BoardCell{6, 0}},
        {584, 150, std::nullopt, BoardCell{1, 0}},
        {585, 150, std::nullopt, std::nullopt},
        {-1, 150, std::nullopt, std::nullopt},
        {100, 142, std::nullopt, std::nullopt},  // above string 1's row
        {100, 263, std::nullopt, std::nullopt},  // below string 6's row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellAt(c.x, c.y), c.right) << c.x << "," << c.y;
        EXPECT_EQ(cellAt(c.x, c.y, true), c.left) << c.x << "," << c.y << " left-handed";
    }
}

TEST(Position, LowestFrettedFretAsChordBooksPrintIt) {
    EXPECT_EQ(ladoris::fingeringPosition({0, 1, 0, 2, 3, 99}), 1);
    EXPECT_EQ(ladoris::fingeringPosition({3, 5, 5, 5, 3, 3}), 3);
    EXPECT_EQ(ladoris::fingeringPosition({0, 0, 0, 99, 99, 0}), 0);
    const std::pair<int, const char*> numerals[] = {{1, "I"},   {4, "IV"},   {5, "V"},
                                                    {9, "IX"},  {12, "XII"}, {14, "XIV"},
                                                    {15, "XV"}, {40, "XL"},  {-1, "-1"}};
    for (const auto& [n, text] : numerals) {
        EXPECT_EQ(ladoris::romanNumeral(n), text);
    }
}

class Instrument : public ModelTest {};

// C major's open shape clicked onto an empty board.
TEST_F(Instrument, ShapeClickedOntoAnEmptyBoardIsNamed) {
    write("C.apl", {"*мажор", "00 01 00 02 03 99", "00 01 00 02 03 00", "*"});
    const std::pair<BoardCell, const char*> clicks[] = {
        {{5, 3}, "Аккорд не определен"},
        {{4, 2}, "Аккорд не определен"},
        {{2, 1}, "C  "},
        {{6, 0}, "C  "},  // at the nut: string 6 is not played; named afresh, not appended
    };
    for (const auto& [cell, named] : clicks) {
        model->clickCell(cell);
        EXPECT_EQ(model->result(), named);
    }
    const std::array<int, 6> shape = {0, 1, 0, 2, 3, 99};
    EXPECT_EQ(model->clickedShape(), shape);
    EXPECT_EQ(model->boardFrets(), shape);
    const char* const fields[] = {"00", "01", "00", "02", "03", "99"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(model->fretField(k), fields[k]);
    }
    EXPECT_EQ(model->resultDescription(),
              "Найдено: C  . 01 02 02 03 00 99 (если струна не играет )");
    EXPECT_EQ(model->fingeringDescription(),
              "аппликатура на грифе, позиция I: струна 1 открыта, струна 2 — 1 лад, струна 3 "
              "открыта, струна 4 — 2 лад, струна 5 — 3 лад, струна 6 не играет");
}

// The shape starts from the fingering shown; a second click on a pressed fret,
// or on its mark, opens the string; the nut or the mute mark switch between
// open and not played.
TEST_F(Instrument, ClicksChangeTheShapeShown) {
    majorFingerings({"03 05 05 05 03 99", "00 00 00 00 00 00"});
    choose(0, 0);
    struct Step {
        BoardCell cell;
        std::array<int, 6> shape;
    };
    const Step steps[] = {
        {{1, 3}, {0, 5, 5, 5, 3, 99}},   // on its own fret: open
        {{1, 8}, {8, 5, 5, 5, 3, 99}},   // elsewhere: pressed there instead
        {{6, 0}, {8, 5, 5, 5, 3, 0}},    // the nut: from not played to open
        {{6, 0}, {8, 5, 5, 5, 3, 99}},   // and back
        {{2, 0}, {8, 99, 5, 5, 3, 99}},  // the nut of a fretted string: not played
    };
    for (const Step& s : steps) {
        model->clickCell(s.cell);
        EXPECT_EQ(model->boardFrets(), s.shape);
    }
    model->clickMuteMark(2);
    EXPECT_EQ(model->boardFrets()[1], 0);
    EXPECT_EQ(model->shownFingering(), std::nullopt);
    // Next shows the library's fingerings again.
    model->nextFingering();
    EXPECT_EQ(model->clickedShape(), std::nullopt);
    EXPECT_EQ(model->boardFrets(), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
}

// What there is to play: the fingering shown or the shape clicked, nothing else.
TEST_F(Instrument, ShapeToPlay) {
    EXPECT_EQ(model->shapeToPlay(), std::nullopt);
    majorFingerings({"00 01 00 02 03 99"});
    choose(0, 0);
    EXPECT_EQ(model->shapeToPlay(), (std::array<int, 6>{0, 1, 0, 2, 3, 99}));
    model->clickCell({1, 3});
    EXPECT_EQ(model->shapeToPlay(), (std::array<int, 6>{3, 1, 0, 2, 3, 99}));
    model->NoVisibleImage();
    EXPECT_EQ(model->shapeToPlay(), std::nullopt);
}

// PageDown walks up the neck through the positions the chord has, each step the
// first fingering at that position; PageUp back down; Home and End the ends.
TEST_F(Instrument, FingeringsByPosition) {
    majorFingerings({
        "00 01 00 02 03 99",  // 0: position I
        "03 05 05 05 03 99",  // 1: III
        "00 01 05 02 03 99",  // 2: I
        "08 08 09 10 10 08",  // 3: VIII
        "03 05 05 05 03 03",  // 4: III
        "xx 05 05 05 03 03",  // 5: no position
        "00 00 00 00 00 00",  // 6: open
    });
    choose(0, 0);
    struct Step {
        int key;  // 1 PageDown, -1 PageUp, 2 End, -2 Home
        int shown;
        bool previous, next;
    };
    const Step steps[] = {
        {1, 1, true, true},   {1, 3, true, true},   {1, 3, true, true},   {-1, 1, true, true},
        {-1, 0, false, true}, {-1, 6, true, false}, {-1, 6, true, false}, {1, 0, false, true},
        {2, 6, true, false},  {-2, 0, false, true},
    };
    for (const Step& s : steps) {
        if (s.key == 2) {
            model->showLastFingering();
        } else if (s.key == -2) {
            model->showFirstFingering();
        } else {
            model->showNextPosition(s.key);
        }
        EXPECT_EQ(model->shownFingering(), s.shown) << s.key;
        EXPECT_EQ(model->FingeringIndex, s.shown);
        EXPECT_EQ(model->previousEnabled(), s.previous);
        EXPECT_EQ(model->nextEnabled(), s.next);
    }
    EXPECT_EQ(model->fingeringDescription().substr(0, 40),
              std::string("аппликатура 1 из 7, позиция I: ").substr(0, 40));
}

}  // namespace
