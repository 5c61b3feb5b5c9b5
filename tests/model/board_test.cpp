// The fingering shown: the marks of each string and the step buttons, for
// fingering lists of every length and for lines with fields that are not numbers.
#include <cstdio>

#include "files/error.h"
#include "fixture.h"

namespace {

using ladoris::StringMarks;
using model_test::ModelTest;

// The marks as one text: for each string "x" (nothing), "X" (mute mark), or the
// finger mark's left edge, "X+" a mute and a finger mark.
std::string marksText(const ladoris::MainWindowModel& m) {
    std::string out;
    for (const StringMarks& s : m.marks()) {
        if (!out.empty()) {
            out += ' ';
        }
        if (s.muteVisible) {
            out += s.fingerVisible ? "X+" : "X";
        } else {
            out += s.fingerVisible ? std::to_string(s.fingerLeft) : "x";
        }
    }
    return out;
}

class Board : public ModelTest {};

TEST_F(Board, MarksOfAFingering) {
    struct Case {
        const char* line;
        const char* marks;
    };
    const Case cases[] = {
        {"01 02 02 03 00 99", "63 98 98 133 x X"},
        {"00 00 00 00 00 00", "x x x x x x"},
        {"99 99 99 99 99 99", "X X X X X X"},
        {"15 16 05 12 -1  1", "553 588 203 448 -7 63"},
    };
    for (const Case& c : cases) {
        // After a fingering that muted every string.
        majorFingerings({"99 99 99 99 99 99", c.line});
        choose(0, 0);
        model->AccordPos(1);
        EXPECT_EQ(marksText(*model), c.marks) << c.line;
        EXPECT_EQ(model->shownFingering(), 1);
    }
}

TEST_F(Board, FieldThatIsNoNumberStopsTheMarksAtItsString) {
    struct Case {
        const char* line;
        const char* marks;  // after "03 03 03 03 03 03" (133)
    };
    const Case cases[] = {
        {"", "133 133 133 133 133 133"},
        {"01 02 02 02 02", "63 98 98 98 98 133"},
        {"01 02 02 02 02 ", "63 98 98 98 98 133"},
        {"01 02 x2 02 02 02", "63 98 133 133 133 133"},
        {"01 99 2  02 02 02", "63 X 133 133 133 133"},
    };
    for (const Case& c : cases) {
        majorFingerings({"03 03 03 03 03 03", c.line});
        choose(0, 0);
        EXPECT_THROW(model->nextFingering(), ladoris::Error) << c.line;
        EXPECT_EQ(marksText(*model), c.marks) << c.line;
        // The step itself is done.
        EXPECT_EQ(model->FingeringIndex, 1);
        EXPECT_TRUE(model->previousEnabled());
        EXPECT_FALSE(model->nextEnabled());
    }
}

TEST_F(Board, HideAndShowAllMarks) {
    majorFingerings({"99 99 99 99 99 99"});
    choose(0, 0);
    model->VisibleImage();
    EXPECT_EQ(marksText(*model), "63 63 63 63 63 63");
    model->AccordPos(0);
    model->NoVisibleImage();
    EXPECT_EQ(marksText(*model), "x x x x x x");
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
            EXPECT_EQ(marksText(*model), std::to_string(35 * (shown + 1) + 28) + " x x x x X");
        };
        if (n == 0) {
            EXPECT_EQ(model->FingeringIndex, 0);
            EXPECT_FALSE(model->previousEnabled() || model->nextEnabled());
            EXPECT_EQ(marksText(*model), "x x x x x x");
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
