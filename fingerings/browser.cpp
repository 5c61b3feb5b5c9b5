/*
 * Turns one line of the fingering list into finger marks and mute marks on a FretboardView, and
 * steps through the list. FingeringIndex is the shared position: Memo2Count resets it to 0 and
 * sets the step buttons, while nextFingering and previousFingering move it by one and redraw
 * through AccordPos.
 */
#include "fingerings/browser.h"

#include <limits>

#include "platform/core/cp1251.h"
#include "platform/core/error.h"

namespace ladoris {

int FingeringIndex = 0;

namespace {
constexpr int kStrings = 6;
constexpr int kOpenString = 0;
constexpr int kMutedString = 99;

[[noreturn]] void notAnInteger(std::string_view field) {
    throw Error("'" + cp1251ToUtf8(field) + "' is not a valid integer value");
}

// Text to integer: optional leading blanks, an optional sign, then at least one
// decimal digit and nothing else.
int toInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        notAnInteger(text);
    }
    // Accumulate as a negative number so that the lowest int is reachable.
    long long value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            notAnInteger(text);
        }
        // Digits are subtracted so that value stays at or below zero: " 42" gives -4, then -42,
        // and without a minus sign it is negated to 42.
        value = value * 10 - (c - '0');
        if (value < static_cast<long long>(std::numeric_limits<int>::min())) {
            notAnInteger(text);
        }
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max()) {
            notAnInteger(text);
        }
    }
    return static_cast<int>(value);
}

// Line `index` of the list; a line that is not there reads as an empty one.
std::string listLine(const FretboardView& view, int index) {
    // An index outside the list yields an empty line, whose empty fields make ReadFretField raise
    // an Error.
    if (index < 0 || index >= view.lineCount()) {
        return {};
    }
    return view.line(index);
}
}  // namespace

int ReadFretField(std::string_view line, int position) {
    std::string_view field;
    if (position >= 1 && static_cast<size_t>(position) <= line.size()) {
        field = line.substr(static_cast<size_t>(position - 1), 2);
    }
    return toInteger(field);
}

int fingerMarkLeft(int fret) {
    return 35 * fret + 28;
}

void VisibleImage(FretboardView& view) {
    for (int k = 1; k <= kStrings; ++k) {
        view.setFingerVisible(k, true);
        view.setMuteVisible(k, false);
    }
}

void NoVisibleImage(FretboardView& view) {
    for (int k = 1; k <= kStrings; ++k) {
        view.setFingerVisible(k, false);
        view.setMuteVisible(k, false);
    }
}

void AccordPos(FretboardView& view, int index) {
    // Every finger mark is shown and every mute mark hidden first, so each string only undoes what
    // its own field changes. A field that throws leaves the strings before it already redrawn.
    VisibleImage(view);
    for (int k = 1; k <= kStrings; ++k) {
        // Each field is read afresh from the list.
        int fret = ReadFretField(listLine(view, index), 3 * k - 2);
        // String k's field starts at 3k-2 (1, 4, 7 … 16). A fret of 0 hides the finger mark, 99
        // shows the mute mark instead, and any other fret moves the finger mark, so fret 3 puts it
        // at left 133.
        if (fret == kOpenString) {
            view.setFingerVisible(k, false);
        } else if (fret == kMutedString) {
            view.setMuteVisible(k, true);
            view.setFingerVisible(k, false);
        } else {
            view.setFingerLeft(k, fingerMarkLeft(fret));
        }
    }
}

void Memo2Count(FretboardView& view) {
    FingeringIndex = 0;
    view.setNextEnabled(false);
    if (view.lineCount() > 1) {
        view.setNextEnabled(true);
    }
    view.setPreviousEnabled(false);
    if (view.lineCount() >= 1) {
        AccordPos(view, 0);
    } else {
        NoVisibleImage(view);
    }
}

void previousFingering(FretboardView& view) {
    view.setNextEnabled(true);
    // Stepping from 1 back to 0 reaches the first line, so Previous is turned off.
    if (FingeringIndex == 1) {
        view.setPreviousEnabled(false);
    }
    --FingeringIndex;
    AccordPos(view, FingeringIndex);
}

void nextFingering(FretboardView& view) {
    view.setPreviousEnabled(true);
    // Next is turned off when stepping onto the last line: with 3 lines, going from index 1 to 2
    // disables it.
    if (FingeringIndex == view.lineCount() - 2) {
        view.setNextEnabled(false);
    }
    ++FingeringIndex;
    AccordPos(view, FingeringIndex);
}

}  // namespace ladoris
