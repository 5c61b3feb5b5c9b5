// The chord chosen, its fingerings, the naming mode and the note ruler.
#include "files/cp1251.h"
#include "files/scopeguard.h"
#include "fingerings/lookup.h"
#include "model/mainwindowmodel.h"

namespace ladoris {

MainWindowModel::MainWindowModel(std::filesystem::path dataDir, const OpenPitch& tuning)
    : NoteLetters(noteLetters(NamingMode::Europe)), dataDir_(std::move(dataDir)), tuning_(tuning) {}

void MainWindowModel::chooseChord(ChordList changed) {
    ComboBoxChange();
    if (changed == ChordList::Root) {
        rootLabel_ = rootSolfege();
    }
    clearMessage();
    clearFingerings();
    // The browser starts on the lines the lookup took also when the file fails
    // while it is read; a failure of that in turn stays behind the first one.
    runThen([this] { Applicature(); }, [this] { Memo2Count(); });
}

void MainWindowModel::ComboBoxChange() {
    if (root_ == -1) {
        root_ = 0;
    }
    if (type_ == -1) {
        type_ = 0;
    }
    CBCText();
    summaryLine_ =
        ladoris::summaryLine(rootItems().at(static_cast<size_t>(root_)),
                             ChordTypeItems.at(static_cast<size_t>(type_)), type_, ChordNotes);
}

void MainWindowModel::CBCText() {
    ChordNotes = chordNotesText(root_, type_, NoteLetters);
}

std::string_view MainWindowModel::rootSolfege() const {
    return NoteSolfege.at(static_cast<size_t>(root_));
}

std::array<std::string_view, kNoteCount> MainWindowModel::rootItems() const {
    return ladoris::rootItems(mode_);
}

void MainWindowModel::clearFingerings() {
    lines_.clear();
}

void MainWindowModel::setCapo(int fret) {
    if (fret >= 0 && fret <= kHighestCapo) {
        capo_ = fret;
    }
}

OpenPitch MainWindowModel::soundingTuning() const {
    OpenPitch sounding = tuning_;
    for (int& pitch : sounding) {
        pitch += capo_;
    }
    return sounding;
}

int MainWindowModel::fingeredRoot(int root) const {
    return ((root - capo_) % kNoteCount + kNoteCount) % kNoteCount;
}

std::string MainWindowModel::fingeringFileName(int root) const {
    return NoteLetters.at(static_cast<size_t>(fingeredRoot(root))) + ".apl";
}

void MainWindowModel::lookUpAgain() {
    const auto [root, type] = lookedUp_;
    if (root == -1 || type == -1) {
        return;  // no chord chosen yet
    }
    clearMessage();
    clearFingerings();
    runThen([&] { lookUp(root, type); }, [this] { Memo2Count(); });
}

void MainWindowModel::Applicature() {
    lookUp(root_, type_);
}

void MainWindowModel::lookUp(int root, int type) {
    lookedUp_ = {root, type};
    const std::string fileName = fingeringFileName(root);
    const std::string header = "*" + utf8ToCp1251(ChordTypeItems.at(static_cast<size_t>(type)));
    const LookupOutcome outcome =
        applicature(AplFile, FingeringCount, dataDir_, fileName, header,
                    [this](std::string_view line) { lines_.emplace_back(line); });
    // The root list's entry of the root whose file was sought, shortened to its
    // letter name: the very file's name.
    const std::string shortName =
        shortRootName(rootItems().at(static_cast<size_t>(fingeredRoot(root))));
    if (outcome == LookupOutcome::NoFile) {
        message_ = noFileMessage(shortName);
    } else if (outcome == LookupOutcome::TooLong) {
        message_ = tooLongMessage(shortName);
    }
}

std::string_view MainWindowModel::modeCaption() const {
    return namingModeValues(mode_).caption;
}

std::string_view MainWindowModel::switchNamingMode() {
    mode_ = mode_ == NamingMode::Europe ? NamingMode::Usa : NamingMode::Europe;
    const NamingModeValues& values = namingModeValues(mode_);
    NoteLetters[kNoteCount - 1] = std::string(values.letter11);
    // Entries 10 and 11 of the root list are replaced: a selection of either is lost.
    if (root_ == 10 || root_ == 11) {
        root_ = -1;
    }
    return rulerShown_ ? values.ruler : std::string_view();
}

std::string_view MainWindowModel::rulerCaption() const {
    return rulerShown_ ? kHideRulerCaption : kShowRulerCaption;
}

std::string_view MainWindowModel::toggleRuler() {
    rulerShown_ = !rulerShown_;
    return shownPicture();
}

std::string_view MainWindowModel::shownPicture() const {
    if (!rulerShown_) {
        return kFretboardPicture;
    }
    // The Europe ruler is asked for as "t_europa.BMP" here (the naming mode's
    // switch asks for "t_europa.bmp"); names are looked up without regard to case.
    return mode_ == NamingMode::Europe ? "t_europa.BMP" : "t_usa.bmp";
}

}  // namespace ladoris
