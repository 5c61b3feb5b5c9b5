// The fretboard as an instrument: shapes clicked, typed or cleared onto it, and
// the fingerings reached by their position on the neck.
#include <cstdio>

#include "files/cp1251.h"
#include "fingerings/fingeringline.h"
#include "fingerings/identify.h"
#include "model/mainwindowmodel.h"

namespace ladoris {

// The smallest fret that is neither open (0) nor muted (99); `lowest == 0` also means "none yet".
// For example, {0, 3, 2, 0, 1, 0} gives 1, and six open strings give 0.
int fingeringPosition(const std::array<int, 6>& frets) {
    int lowest = 0;
    for (const int fret : frets) {
        if (fret != kOpenString && fret != kMutedString && (lowest == 0 || fret < lowest)) {
            lowest = fret;
        }
    }
    return lowest;
}

// Subtracts the largest value that fits, again and again. The pairs such as "CM" and "IX" make 14
// come out as X then IV, giving "XIV".
std::string romanNumeral(int number) {
    if (number < 1) {
        return std::to_string(number);  // no numeral: a stray line's fret such as -1
    }
    static constexpr std::pair<int, const char*> kDigits[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string text;
    for (const auto& [value, digits] : kDigits) {
        for (; number >= value; number -= value) {
            text += digits;
        }
    }
    return text;
}

// Returns frets_ as the board shows it. For a line whose reading failed partway, that is the
// strings marked before the failure.
std::optional<std::array<int, 6>> MainWindowModel::shapeToPlay() const {
    if (!shown_ && !shape_) {
        return std::nullopt;
    }
    return frets_;
}

// showShape() and AccordPos() each reset the other's optional, so at most one of shape_ and shown_
// is set here.
std::optional<std::array<int, 6>> MainWindowModel::shownFrets() const {
    if (shape_) {
        return shape_;
    }
    if (shown_) {
        return readFrets(shownLine());
    }
    return std::nullopt;
}

// Position 0 covers open shapes and lines that are not six numbers. Like 1, it prints nothing;
// fret 5 as the lowest prints "V".
std::string MainWindowModel::positionLabel() const {
    const std::optional<std::array<int, 6>> frets = shownFrets();
    const int position = frets ? fingeringPosition(*frets) : 0;
    return position == 0 || position == 1 ? std::string() : romanNumeral(position);
}

// The index is 0-based, so shown_ 30 of 576 lines reads "31 из 576".
std::string MainWindowModel::placeLabel() const {
    if (!shown_) {
        return {};
    }
    return std::to_string(*shown_ + 1) + " из " + std::to_string(lines_.size());
}

// fingerFrets_ takes only fretted values. A later VisibleImage() then puts the finger marks back
// over the last pressed frets, never at 0 or 99.
void MainWindowModel::showFrets(const std::array<int, 6>& frets) {
    for (size_t k = 0; k < frets.size(); ++k) {
        if (frets[k] != kOpenString && frets[k] != kMutedString) {
            fingerFrets_[k] = frets[k];
        }
    }
    frets_ = frets;
}

void MainWindowModel::showShape(const std::array<int, 6>& frets) {
    shown_.reset();
    shape_ = frets;
    showFrets(frets);
}

// Starts from what the board shows, a list fingering or a shape. at() throws for a string outside
// 1..6.
void MainWindowModel::clickCell(BoardCell cell) {
    std::array<int, 6> frets = frets_;
    int& fret = frets.at(static_cast<size_t>(cell.string - 1));
    // At the nut, a muted string opens and any other becomes muted. At a fret, a string already
    // there opens; a string at 3 clicked at 5 moves to 5.
    if (cell.fret == 0) {
        fret = fret == kMutedString ? kOpenString : kMutedString;
    } else {
        fret = fret == cell.fret ? kOpenString : cell.fret;
    }
    showShape(frets);
    // As if the fingering had been typed into the six fields afresh.
    for (size_t k = 0; k < frets.size(); ++k) {
        char field[8];
        // "%02d" writes 3 as "03", so each field holds the two characters that fretFieldFull()
        // asks for.
        std::snprintf(field, sizeof field, "%02d", frets[k]);
        fretFields_[k] = field;
    }
    // identify() appends to result_, so without this the names would follow those of the previous
    // click.
    result_.clear();
    resultDescription_.clear();
    identify();
}

void MainWindowModel::clearBoard() {
    // The shape is set to six open strings rather than reset. fingerFrets_ keeps its frets, since
    // open strings are skipped.
    showShape({kOpenString, kOpenString, kOpenString, kOpenString, kOpenString, kOpenString});
    for (std::string& field : fretFields_) {
        field.clear();
    }
    result_.clear();
    resultDescription_.clear();
}

bool MainWindowModel::drawTypedShape() {
    std::array<std::string, 6> fields;
    for (size_t k = 0; k < fields.size(); ++k) {
        // Returns before any state changes, so the board changes only once all six fields read.
        if (!fretFieldFull(static_cast<int>(k))) {
            return false;
        }
        fields[k] = utf8ToCp1251(fretFields_[k]);
    }
    // Six fields of two characters make a key in the form of a fingering line.
    const std::optional<std::array<int, 6>> frets = readFrets(typedKey(fields));
    if (!frets) {
        return false;
    }
    showShape(*frets);
    return true;
}

void MainWindowModel::goToFingering(int index) {
    FingeringIndex = index;
    const int last = static_cast<int>(lines_.size()) - 1;
    // The buttons come from the index itself. With a single line, both end up disabled.
    previousEnabled_ = index > 0;
    nextEnabled_ = index < last;
    AccordPos(index);
}

void MainWindowModel::showFirstFingering() {
    if (!lines_.empty()) {
        goToFingering(0);
    }
}

void MainWindowModel::showLastFingering() {
    if (!lines_.empty()) {
        goToFingering(static_cast<int>(lines_.size()) - 1);
    }
}

void MainWindowModel::showNextPosition(int direction) {
    if (lines_.empty() || (!shown_ && !shape_)) {
        return;
    }
    // frets_ also holds a clicked shape, so a shape's position is the starting point too.
    const int current = fingeringPosition(frets_);
    std::optional<int> target;      // the position to go to
    std::optional<int> firstIndex;  // the first fingering at it
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::optional<std::array<int, 6>> frets = readFrets(lines_[i]);
        if (!frets) {
            continue;
        }
        const int position = fingeringPosition(*frets);
        const bool beyond = direction > 0 ? position > current : position < current;
        // The strict comparison keeps the earliest line at the nearest position. With current 3,
        // direction 1 and positions 5, 7, 5, 4, index 3 wins.
        const bool nearer = !target || (direction > 0 ? position < *target : position > *target);
        if (beyond && nearer) {
            target = position;
            firstIndex = static_cast<int>(i);
        }
    }
    if (firstIndex) {
        goToFingering(*firstIndex);
    }
}

}  // namespace ladoris
