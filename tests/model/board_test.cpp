// The fingering shown: what the board shows of each string and the step
// buttons, for fingering lists of every length and for lines with fields that
// are not numbers.
#include <cstdio>

#include "files/error.h"
#include "fixture.h"

namespace {

using model_test::ModelTest;
using Frets = std::array<int, 6>;  // string 1 first: 0 no mark, 99 the mute mark, else the fret

class Board : public ModelTest {};

TEST_F(Board, MarksOfAFingering) {
    struct Case {
        const char* line;
        Frets board;
    };
    const Case cases[] = {
        {"01 02 02 03 00 99", {1, 2, 2, 3, 0, 99}},
        {"00 00 00 00 00 00", {0, 0, 0, 0, 0, 0}},
        {"99 99 99 99 99 99", {99, 99, 99, 99, 99, 99}},
        {"15 16 05 12 -1  1", {15, 16, 5, 12, -1, 1}},
    };
    for (const Case& c : cases) {
        // After a fingering that muted every string.
        majorFingerings({"99 99 99 99 99 99", c.line});
        choose(0, 0);
        model->AccordPos(1);
        EXPECT_EQ(model->boardFrets(), c.board) << c.line;
        EXPECT_EQ(model->shownFingering(), 1);
    }
}

TEST_F(Board, FieldThatIsNoNumberStopsTheMarksAtItsString) {
    struct Case {
        const char* line;
        Frets board;  // after "03 03 03 03 03 03": the later finger marks shown where they were
    };
    const Case cases[] = {
        {"", {3, 3, 3, 3, 3, 3}},
        {"01 02 02 02 02", {1, 2, 2, 2, 2, 3}},
        {"01 02 02 02 02 ", {1, 2, 2, 2, 2, 3}},
        {"01 02 x2 02 02 02", {1, 2, 3, 3, 3, 3}},
        {"01 99 2  02 02 02", {1, 99, 3, 3, 3, 3}},
        {"00 00 0x 00 00 00", {0, 0, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        majorFingerings({"03 03 03 03 03 03", c.line});
        choose(0, 0);
        EXPECT_THROW(model->nextFingering(), ladoris::Error) << c.line;
        EXPECT_EQ(model->boardFrets(), c.board) << c.line;
        // The step itself is done.
        EXPECT_EQ(model->FingeringIndex, 1);
        EXPECT_TRUE(model->previousEnabled());
        EXPECT_FALSE(model->nextEnabled());
    }
}

TEST_F(Board, HideAndShowAllMarks) {
    majorFingerings({"99 99 99 99 99 99"});
    choose(0, 0);
    // Every finger mark where it stands: over fret 1, where the window first
    // put them.
    model->VisibleImage();
    EXPECT_EQ(model->boardFrets(), (Frets{1, 1, 1, 1, 1, 1}));
    model->AccordPos(0);
    model->NoVisibleImage();
    EXPECT_EQ(model->boardFrets(), (Frets{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(model->shownFingering(), std::nullopt);
}

// Steps through lists of several lengths; line i puts string 1 at fret i + 1.
TEST_F(Board, StepsAndButtonStates) {
    for (int n : {0, 1, 2, 3, 10, 11, 25}) {
        SCOPED_TRACE(n);
        std::vector<std::string> lines;
        for (int i = 0; i < n; ++i) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02d 00 00 00 00 99", i + 1);
            lines.emplace_back(buf);
        }
        majorFingerings(lines);
        model->FingeringIndex = 5;
        choose(0, 0);
        ASSERT_EQ(model->fingerings().size(), static_cast<size_t>(n));
        const auto check = [&](int shown) {
            EXPECT_EQ(model->FingeringIndex, shown);
            EXPECT_EQ(model->previousEnabled(), shown > 0);
            EXPECT_EQ(model->nextEnabled(), shown < n - 1);
            EXPECT_EQ(model->boardFrets(), (Frets{shown + 1, 0, 0, 0, 0, 99}));
        };
        if (n == 0) {
            EXPECT_EQ(model->FingeringIndex, 0);
            EXPECT_FALSE(model->previousEnabled() || model->nextEnabled());
            EXPECT_EQ(model->boardFrets(), (Frets{0, 0, 0, 0, 0, 0}));
            continue;
        }
        check(0);
        for (int i = 1; i < n; ++i) {
            model->nextFingering();
            check(i);
        }
        for (int i = n - 2; i >= 0; --i) {
            model->previousFingering();
            check(i);
        }
    }
}

TEST_F(Board, StepStateStaysWhenTheLineIsMalformed) {
    majorFingerings({"01 01 01 01 01 01", "", "03 03 03 03 03 03"});
    choose(0, 0);
    EXPECT_THROW(model->nextFingering(), ladoris::Error);
    EXPECT_EQ(model->FingeringIndex, 1);
    EXPECT_TRUE(model->previousEnabled() && model->nextEnabled());
    model->nextFingering();
    EXPECT_EQ(model->FingeringIndex, 2);
    EXPECT_FALSE(model->nextEnabled());
    EXPECT_THROW(model->previousFingering(), ladoris::Error);
    EXPECT_EQ(model->FingeringIndex, 1);
    EXPECT_TRUE(model->previousEnabled() && model->nextEnabled());

    // A malformed first line: the buttons are set before the display fails.
    majorFingerings({"", "01 01 01 01 01 01"});
    EXPECT_THROW(choose(0, 0), ladoris::Error);
    EXPECT_EQ(model->FingeringIndex, 0);
    EXPECT_FALSE(model->previousEnabled());
    EXPECT_TRUE(model->nextEnabled());
}

TEST_F(Board, IndexOutsideTheListReadsAsAnEmptyLine) {
    majorFingerings({"01 01 01 01 01 01"});
    choose(0, 0);
    EXPECT_THROW(model->AccordPos(1), ladoris::Error);
    EXPECT_THROW(model->AccordPos(-1), ladoris::Error);
}

}  // namespace
