// The fingering shown: its marks on the fretboard and the steps through the list.
#include "fingerings/fingeringline.h"
#include "model/mainwindowmodel.h"

namespace ladoris {

void MainWindowModel::VisibleImage() {
    for (StringMarks& m : marks_) {
        m.fingerVisible = true;
        m.muteVisible = false;
    }
}

void MainWindowModel::NoVisibleImage() {
    shown_.reset();
    shape_.reset();
    for (StringMarks& m : marks_) {
        m.fingerVisible = false;
        m.muteVisible = false;
    }
}

void MainWindowModel::AccordPos(int index) {
    shown_ = index;
    shape_.reset();
    VisibleImage();
    // A line that is not there reads as an empty one.
    const std::string_view line = index >= 0 && static_cast<size_t>(index) < lines_.size()
                                      ? std::string_view(lines_[static_cast<size_t>(index)])
                                      : std::string_view();
    // String by string: a field that is not a number raises its error with the
    // strings before it shown and the later ones as they were.
    for (size_t k = 0; k < marks_.size(); ++k) {
        const int fret = ReadFretField(line, static_cast<int>(3 * k + 1));
        StringMarks& m = marks_[k];
        if (fret == kOpenString) {
            m.fingerVisible = false;
        } else if (fret == kMutedString) {
            m.muteVisible = true;
            m.fingerVisible = false;
        } else {
            m.fingerLeft = fingerMarkLeft(fret);
        }
    }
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
