/*
 * Tests the fingering browser: reading two-character fret fields, placing finger and mute marks
 * for the six strings, and stepping through the lines of a fingering list. FakeView stands in for
 * the main window, serving lines from a vector and recording each mark's visibility and position
 * and the state of both buttons. FingeringIndex is global state that Memo2Count, nextFingering and
 * previousFingering move, and the tests check what stays changed when a malformed line makes the
 * display throw partway.
 */
#include "fingerings/browser.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/core/error.h"

using ladoris::FingeringIndex;

namespace {

// Records what the browser does to the main window.
struct FakeView : ladoris::FretboardView {
    std::vector<std::string> lines;
    std::array<bool, 6> finger{};
    std::array<int, 6> left{};
    std::array<bool, 6> mute{};
    bool previous = false;
    bool next = false;

    int lineCount() const override { return static_cast<int>(lines.size()); }
    std::string line(int index) const override { return lines.at(static_cast<size_t>(index)); }
    void setFingerVisible(int string, bool visible) override { finger.at(idx(string)) = visible; }
    void setFingerLeft(int string, int x) override { left.at(idx(string)) = x; }
    void setMuteVisible(int string, bool visible) override { mute.at(idx(string)) = visible; }
    void setPreviousEnabled(bool enabled) override { previous = enabled; }
    void setNextEnabled(bool enabled) override { next = enabled; }

    // Strings are numbered 1 to 6; index 0 holds string 1.
    static size_t idx(int string) { return static_cast<size_t>(string - 1); }
};

// Returns "no error" when the field parses, so a bad case that is accepted fails visibly.
std::string errorOf(std::string_view line, int position) {
    try {
        ladoris::ReadFretField(line, position);
    } catch (const ladoris::Error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

// The field is the two characters at a 1-based position; "5" reads as its only character and "07x"
// ignores the third.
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
    // A leading space is accepted but a trailing one is not, and the message quotes the field
    // exactly as found.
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
    // Position 16 lies past the end of both lines, so the field is empty.
    EXPECT_EQ(errorOf("01 02 02 03 00", 16), "'' is not a valid integer value");
    EXPECT_EQ(errorOf("01 02 02 03 00 ", 16), "'' is not a valid integer value");
}

// A fretted string's mark lands at 28 + 35 x fret: fret 1 gives 63, fret 16 gives 588 and fret -1
// gives -7. Fret 0 hides the finger and leaves its place alone, and 99 hides the finger and shows
// the mute mark.
TEST(Browser, AccordPosPlacesMarks) {
    struct Case {
        const char* line;
        std::array<bool, 6> finger;
        std::array<int, 6> left;
        std::array<bool, 6> mute;
    };
    const Case cases[] = {
        {"01 02 02 03 00 99", {1, 1, 1, 1, 0, 0}, {63, 98, 98, 133, -1, -1}, {0, 0, 0, 0, 0, 1}},
        {"00 00 00 00 00 00", {0, 0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1, -1}, {}},
        {"99 99 99 99 99 99", {}, {-1, -1, -1, -1, -1, -1}, {1, 1, 1, 1, 1, 1}},
        {"15 16 05 12 -1  1", {1, 1, 1, 1, 1, 1}, {553, 588, 203, 448, -7, 63}, {}},
    };
    for (const auto& c : cases) {
        FakeView view;
        view.lines = {c.line};
        view.left.fill(-1);
        // Starting with every mute shown checks that AccordPos hides the mute of each string not
        // marked 99.
        view.mute.fill(true);  // left over from an earlier fingering
        ladoris::AccordPos(view, 0);
        EXPECT_EQ(view.finger, c.finger) << c.line;
        EXPECT_EQ(view.left, c.left) << c.line;
        EXPECT_EQ(view.mute, c.mute) << c.line;
    }
}

TEST(Browser, MalformedFieldStopsTheDisplayAtItsString) {
    struct Case {
        const char* line;
        int badString;
    };
    const Case cases[] = {
        {"", 1},
        {"01 02 02 02 02", 6},
        {"01 02 02 02 02 ", 6},
        {"01 02 x2 02 02 02", 3},
        {"01 02 02 2  02 02", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FakeView view;
        view.lines = {c.line};
        view.finger.fill(false);
        // An impossible place, so any string the display did not reach still shows 7.
        view.left.fill(7);  // former places
        view.mute.fill(true);
        EXPECT_THROW(ladoris::AccordPos(view, 0), ladoris::Error);
        for (int k = 1; k <= 6; ++k) {
            const size_t i = FakeView::idx(k);
            if (k < c.badString) {
                // String 1 reads "01" and the rest "02", placed at 63 and 98.
                EXPECT_EQ(view.left[i], k == 1 ? 63 : 98) << k;  // shown as read
            } else {
                // The expectations require every finger mark made visible and every mute hidden
                // before the first field is read, since the strings from the bad one on keep that
                // state.
                EXPECT_TRUE(view.finger[i]) << k;  // visible at its former place
                EXPECT_EQ(view.left[i], 7) << k;
            }
            EXPECT_FALSE(view.mute[i]) << k;
        }
    }
}

// Shows all six finger marks with no mutes, then hides every mark.
TEST(Browser, HideAndShowAllMarks) {
    FakeView view;
    view.mute.fill(true);
    ladoris::VisibleImage(view);
    EXPECT_EQ(view.finger, (std::array<bool, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(view.mute, (std::array<bool, 6>{}));
    view.mute.fill(true);
    ladoris::NoVisibleImage(view);
    EXPECT_EQ(view.finger, (std::array<bool, 6>{}));
    EXPECT_EQ(view.mute, (std::array<bool, 6>{}));
}

// Steps through lists of several lengths and checks the buttons and the mark
// shown after every step. Line i puts string 1 at fret i + 1.
TEST(Browser, StepsAndButtonStates) {
    // Covers an empty list, one line, two, three, and longer lists of even and odd length.
    for (int n : {0, 1, 2, 3, 10, 11}) {
        SCOPED_TRACE(n);
        FakeView view;
        for (int i = 0; i < n; ++i) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02d 00 00 00 00 99", i + 1);
            view.lines.emplace_back(buf);
        }
        view.previous = view.next = true;
        view.finger.fill(true);
        view.mute.fill(true);
        // A stale index outside every list, to check Memo2Count starts again at the first line.
        FingeringIndex = 5;

        auto check = [&](int shown) {
            EXPECT_EQ(FingeringIndex, shown);
            EXPECT_EQ(view.previous, shown > 0);
            EXPECT_EQ(view.next, shown < n - 1);
            // Line i puts string 1 at fret i + 1, so the shown line is known from the mark's place
            // alone.
            EXPECT_EQ(view.left[0], ladoris::fingerMarkLeft(shown + 1));
            EXPECT_TRUE(view.finger[0]);
            EXPECT_TRUE(view.mute[5]);
        };

        ladoris::Memo2Count(view);
        if (n == 0) {
            EXPECT_EQ(FingeringIndex, 0);
            EXPECT_FALSE(view.previous);
            EXPECT_FALSE(view.next);
            EXPECT_EQ(view.finger, (std::array<bool, 6>{}));
            // With no lines the buttons are disabled and every mark is hidden, with no line read.
            EXPECT_EQ(view.mute, (std::array<bool, 6>{}));
            continue;
        }
        check(0);
        for (int i = 1; i < n; ++i) {
            ladoris::nextFingering(view);
            check(i);
        }
        for (int i = n - 2; i >= 0; --i) {
            ladoris::previousFingering(view);
            check(i);
        }
    }
}

TEST(Browser, StepStateStaysWhenTheLineIsMalformed) {
    FakeView view;
    view.lines = {"01 01 01 01 01 01", "", "03 03 03 03 03 03"};
    ladoris::Memo2Count(view);
    EXPECT_THROW(ladoris::nextFingering(view), ladoris::Error);
    EXPECT_EQ(FingeringIndex, 1);
    EXPECT_TRUE(view.previous);
    EXPECT_TRUE(view.next);
    ladoris::nextFingering(view);
    EXPECT_EQ(FingeringIndex, 2);
    EXPECT_FALSE(view.next);
    EXPECT_THROW(ladoris::previousFingering(view), ladoris::Error);
    EXPECT_EQ(FingeringIndex, 1);
    EXPECT_TRUE(view.previous);
    EXPECT_TRUE(view.next);

    // A malformed first line: the buttons are set before the display fails.
    view.lines = {"", "01 01 01 01 01 01"};
    view.next = false;
    view.previous = true;
    // Memo2Count sets the index and buttons for the first line before its display throws.
    EXPECT_THROW(ladoris::Memo2Count(view), ladoris::Error);
    EXPECT_EQ(FingeringIndex, 0);
    EXPECT_FALSE(view.previous);
    EXPECT_TRUE(view.next);
}

TEST(Browser, IndexOutsideTheListReadsAsAnEmptyLine) {
    FakeView view;
    view.lines = {"01 01 01 01 01 01"};
    // FakeView::line would throw std::out_of_range here, so the expected ladoris::Error requires
    // the index to be checked against lineCount and an index outside the list to be read as an
    // empty line.
    EXPECT_THROW(ladoris::AccordPos(view, 1), ladoris::Error);
    EXPECT_THROW(ladoris::AccordPos(view, -1), ladoris::Error);
}
