// The fingering shown: what the fretboard shows of it and the steps through the list.
#include "fingerings/fingeringline.h"
#include "model/mainwindowmodel.h"

namespace ladoris {

void MainWindowModel::VisibleImage() {
    frets_ = fingerFrets_;
}

void MainWindowModel::NoVisibleImage() {
    shown_.reset();
    shape_.reset();
    frets_.fill(kOpenString);
}

std::string_view MainWindowModel::shownLine() const {
    // A line that is not there reads as an empty one.
    if (!shown_ || *shown_ < 0 || static_cast<size_t>(*shown_) >= lines_.size()) {
        return {};
    }
    return lines_[static_cast<size_t>(*shown_)];
}

void MainWindowModel::AccordPos(int index) {
    shown_ = index;
    shape_.reset();
    VisibleImage();
    // String by string: a field that is not a number raises its error with the
    // strings before it shown and the later ones as they were.
    forEachFret(shownLine(), [this](size_t k, int fret) {
        if (fret != kOpenString && fret != kMutedString) {
            fingerFrets_[k] = fret;
        }
        frets_[k] = fret;
    });
}

void MainWindowModel::Memo2Count() {
    FingeringIndex = 0;
    nextEnabled_ = lines_.size() > 1;
    previousEnabled_ = false;
    if (!lines_.empty()) {
        AccordPos(0);
    } else {
        NoVisibleImage();
    }
}

// The buttons are the only guard on the index: Previous is enabled exactly when
// the index is above 0, Next exactly when a line follows the one shown.
void MainWindowModel::previousFingering() {
    nextEnabled_ = true;
    if (FingeringIndex == 1) {
        previousEnabled_ = false;
    }
    --FingeringIndex;
    AccordPos(FingeringIndex);
}

void MainWindowModel::nextFingering() {
    previousEnabled_ = true;
    if (FingeringIndex == static_cast<int>(lines_.size()) - 2) {
        nextEnabled_ = false;
    }
    ++FingeringIndex;
    AccordPos(FingeringIndex);
}

}  // namespace ladoris
