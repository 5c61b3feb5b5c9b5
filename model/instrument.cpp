// The fretboard as an instrument: shapes clicked on it, and the fingerings
// reached by their position on the neck.
#include <algorithm>
#include <cstdio>

#include "fingerings/fingeringline.h"
#include "model/mainwindowmodel.h"

namespace ladoris {

namespace {
constexpr int kFirstStringTop = 143;
constexpr int kStringPitch = 20;
constexpr int kFretPitch = 35;
constexpr int kFirstColumnLeft = kFretPitch + 21;  // fret 1's column; the nut lies left of it
}  // namespace

std::optional<BoardCell> cellAt(int x, int y, bool leftHanded) {
    if (leftHanded) {
        x = kBoardWidth - 1 - x;
    }
    if (x < 0 || x >= kBoardWidth || y < kFirstStringTop ||
        y >= kFirstStringTop + 6 * kStringPitch) {
        return std::nullopt;
    }
    const int string = (y - kFirstStringTop) / kStringPitch + 1;
    if (x < kFirstColumnLeft) {
        return BoardCell{string, 0};
    }
    const int fret = (x - 21) / kFretPitch;
    if (fret > kBoardFrets) {
        return std::nullopt;
    }
    return BoardCell{string, fret};
}

std::vector<std::pair<int, int>> boardColumns() {
    std::vector<std::pair<int, int>> columns = {{0, kFirstColumnLeft}};
    for (int fret = 1; fret <= kBoardFrets; ++fret) {
        columns.emplace_back(kFretPitch * fret + 21, kFretPitch * fret + 21 + kFretPitch);
    }
    columns.emplace_back(columns.back().second, kBoardWidth);
    return columns;
}

int fingeringPosition(const std::array<int, 6>& frets) {
    int lowest = 0;
    for (const int fret : frets) {
        if (fret != kOpenString && fret != kMutedString && (lowest == 0 || fret < lowest)) {
            lowest = fret;
        }
    }
    return lowest;
}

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

std::array<int, 6> MainWindowModel::boardFrets() const {
    std::array<int, 6> frets{};
    for (size_t k = 0; k < frets.size(); ++k) {
        const StringMarks& m = marks_[k];
        if (m.fingerVisible) {
            frets[k] = (m.fingerLeft - 28) / kFretPitch;  // the mark's place, back to its fret
        } else {
            frets[k] = m.muteVisible ? kMutedString : kOpenString;
        }
    }
    return frets;
}

std::optional<std::array<int, 6>> MainWindowModel::shapeToPlay() const {
    if (!shown_ && !shape_) {
        return std::nullopt;
    }
    return boardFrets();
}

void MainWindowModel::showFrets(const std::array<int, 6>& frets) {
    for (size_t k = 0; k < frets.size(); ++k) {
        StringMarks& m = marks_[k];
        m.fingerVisible = frets[k] != kOpenString && frets[k] != kMutedString;
        m.muteVisible = frets[k] == kMutedString;
        if (m.fingerVisible) {
            m.fingerLeft = fingerMarkLeft(frets[k]);
        }
    }
}

void MainWindowModel::clickCell(BoardCell cell) {
    std::array<int, 6> frets = boardFrets();
    int& fret = frets.at(static_cast<size_t>(cell.string - 1));
    if (cell.fret == 0) {
        fret = fret == kMutedString ? kOpenString : kMutedString;
    } else {
        fret = fret == cell.fret ? kOpenString : cell.fret;
    }
    shown_.reset();
    shape_ = frets;
    showFrets(frets);
    // As if the fingering had been typed into the six fields afresh.
    for (size_t k = 0; k < frets.size(); ++k) {
        char field[8];
        std::snprintf(field, sizeof field, "%02d", frets[k]);
        fretFields_[k] = field;
    }
    result_.clear();
    resultDescription_.clear();
    identify();
}

void MainWindowModel::goToFingering(int index) {
    FingeringIndex = index;
    const int last = static_cast<int>(lines_.size()) - 1;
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
    const int current = fingeringPosition(boardFrets());
    std::optional<int> target;      // the position to go to
    std::optional<int> firstIndex;  // the first fingering at it
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::optional<std::array<int, 6>> frets = readFrets(lines_[i]);
        if (!frets) {
            continue;
        }
        const int position = fingeringPosition(*frets);
        const bool beyond = direction > 0 ? position > current : position < current;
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
