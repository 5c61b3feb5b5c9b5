// The fretboard as an instrument: shapes clicked, typed or cleared onto the
// board and named, the position and place the board prints, and the
// fingerings reached by their position.
#include "files/error.h"
#include "fixture.h"

namespace {

using ladoris::BoardCell;
using model_test::ModelTest;
using Frets = std::array<int, 6>;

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

// "Очистить гриф": the next shape starts from six open strings, not from the
// fingering that was shown (open C clicked onto a shown G minor would keep its
// barre).
TEST_F(Instrument, ClearedBoardStartsAFreshShape) {
    majorFingerings({"03 03 03 05 05 03", "00 01 00 02 03 99"});
    choose(0, 0);
    model->setFretField(0, "03");
    model->setResult("G  ");
    model->clearBoard();
    EXPECT_EQ(model->boardFrets(), (Frets{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(model->shapeToPlay(), (Frets{0, 0, 0, 0, 0, 0}));  // six open strings
    EXPECT_EQ(model->shownFingering(), std::nullopt);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(model->fretField(k), "");
    }
    EXPECT_EQ(model->result(), "");
    EXPECT_EQ(model->resultDescription(), "");
    model->clickCell({5, 3});
    EXPECT_EQ(model->boardFrets(), (Frets{0, 0, 0, 0, 3, 0}));
    for (const BoardCell cell : {BoardCell{4, 2}, BoardCell{2, 1}, BoardCell{6, 0}}) {
        model->clickCell(cell);
    }
    EXPECT_EQ(model->boardFrets(), (Frets{0, 1, 0, 2, 3, 99}));
    EXPECT_EQ(model->result(), "C  ");
    // The list is still there to step on from.
    model->nextFingering();
    EXPECT_EQ(model->shownFingering(), 1);
}

// Six typed fields are drawn as a shape when each reads as a fingering line's
// field does; anything else leaves the board as it was.
TEST_F(Instrument, TypedFieldsDrawnAsAShape) {
    struct Case {
        std::array<const char*, 6> fields;
        std::optional<Frets> drawn;
    };
    const Case cases[] = {
        {{"00", "01", "00", "02", "03", "99"}, Frets{0, 1, 0, 2, 3, 99}},
        {{" 5", "+5", "05", "05", "03", "99"}, Frets{5, 5, 5, 5, 3, 99}},
        {{"-1", "16", "00", "00", "00", "00"}, Frets{-1, 16, 0, 0, 0, 0}},  // as a line's fields
        {{"5 ", "05", "05", "05", "03", "99"}, std::nullopt},
        {{"00", "01", "00", "0x", "03", "99"}, std::nullopt},
        {{"00", "01", "0", "02", "03", "99"}, std::nullopt},  // a field of one character
        {{"00", "01", "00", "02", "03", ""}, std::nullopt},
        {{"00", "01", "00", "02", "03", "ф9"}, std::nullopt},
    };
    for (const Case& c : cases) {
        majorFingerings({"08 08 09 10 10 08"});
        choose(0, 0);
        for (int k = 0; k < 6; ++k) {
            model->setFretField(k, c.fields[static_cast<size_t>(k)]);
        }
        EXPECT_EQ(model->drawTypedShape(), c.drawn.has_value()) << c.fields[0] << c.fields[1];
        EXPECT_EQ(model->boardFrets(), c.drawn.value_or(Frets{8, 8, 9, 10, 10, 8}));
        EXPECT_EQ(model->shapeToPlay(), c.drawn.value_or(Frets{8, 8, 9, 10, 10, 8}));
        EXPECT_EQ(model->shownFingering(), c.drawn ? std::nullopt : std::optional<int>(0));
    }
}

// What the board prints beside the nut: the position (nothing at I or open)
// and the place in the list, which a shape has not.
TEST_F(Instrument, PositionAndPlaceOnTheBoard) {
    majorFingerings({"00 01 00 02 03 99", "03 05 05 05 03 99", "08 08 09 10 10 08",
                     "00 00 00 00 00 00", "05 05 06 07 07 05", "xx 05 05 05 03 03",
                     "12 13 12 14 15 99"});
    choose(0, 0);
    struct Step {
        const char* position;
        const char* place;
    };
    const Step steps[] = {{"", "1 из 7"},  {"III", "2 из 7"}, {"VIII", "3 из 7"}, {"", "4 из 7"},
                          {"V", "5 из 7"}, {"", "6 из 7"},    {"XII", "7 из 7"}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) {
            try {
                model->nextFingering();
            } catch (const ladoris::Error&) {
                EXPECT_EQ(i, 5u);  // the line that is not six numbers
            }
        }
        EXPECT_EQ(model->positionLabel(), steps[i].position) << i;
        EXPECT_EQ(model->placeLabel(), steps[i].place) << i;
    }
    model->clickCell({1, 9});  // 09 13 12 14 15 99
    EXPECT_EQ(model->positionLabel(), "IX");
    EXPECT_EQ(model->placeLabel(), "");
    model->clearBoard();
    EXPECT_EQ(model->positionLabel(), "");
    model->NoVisibleImage();
    EXPECT_EQ(model->positionLabel(), "");
    EXPECT_EQ(model->placeLabel(), "");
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

// What the names window lists: the readings of what the board sounds, or why
// there are none; the names in the naming mode.
TEST_F(Instrument, BoardNamesTellWhyThereAreNone) {
    EXPECT_TRUE(model->boardNames().readings.empty());
    EXPECT_EQ(model->boardNames().message, ladoris::kFewerThanTwoNotes);  // nothing shown
    struct Case {
        Frets frets;
        const char* first;  // the first reading, "" for none
        std::string_view message;
    };
    const Case cases[] = {
        {{99, 99, 99, 99, 99, 3}, "", ladoris::kFewerThanTwoNotes},  // one G
        {{99, 99, 99, 5, 99, 3}, "", ladoris::kFewerThanTwoNotes},   // G3 over G2
        {{99, 99, 99, 99, 1, 0}, "", ladoris::kNoChordName},         // E and A#: a tritone
        {{0, 1, 0, 2, 3, 99}, "C", ""},
        {{99, 99, 99, 4, 2, 99}, "H5", ""},  // B2 and F#3, Europe mode
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 6; ++k) {
            const int fret = c.frets[static_cast<size_t>(k)];
            model->setFretField(k, (fret < 10 ? "0" : "") + std::to_string(fret));
        }
        ASSERT_TRUE(model->drawTypedShape());
        const ladoris::BoardNames names = model->boardNames();
        EXPECT_EQ(names.message, c.message) << c.first;
        EXPECT_EQ(names.readings.empty() ? std::string() : names.readings.front().symbol, c.first);
    }
    model->switchNamingMode();
    EXPECT_EQ(model->boardNames().readings.front().symbol, "B5");
}

}  // namespace
