// The main window's handlers: each reads its control into the model, asks the
// model, and shows the answer.
#include "ui/form1.h"

#include <QCloseEvent>
#include <QImage>

#include "files/cp1251.h"
#include "files/scopeguard.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/describe.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lineedit.h"
#include "platform/widgets/memo.h"
#include "platform/widgets/picturebox.h"
#include "platform/widgets/text.h"
#include "platform/widgets/usersettings.h"
#include "tools/art/pictures.h"
#include "tuner/form2.h"
#include "ui/boardmenu.h"
#include "ui/form3.h"
#include "ui/fretboardview.h"
#include "ui/namesform.h"

using ladoris::describe;
using ladoris::qs;
using ladoris::runThen;
using ladoris::utf8;

TForm1* Form1 = nullptr;

namespace {

// The note ruler of the open strings `openPitch`, drawn as the data folders'
// rulers are (tools/art), `b` naming note 11.
QImage rulerPicture(const ladoris::OpenPitch& openPitch, char b) {
    const ladoris::art::Image ruler = ladoris::art::noteRuler(openPitch, b);
    QImage image(ruler.width(), ruler.height(), QImage::Format_RGB32);
    for (int y = 0; y < ruler.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < ruler.width(); ++x) {
            line[x] = 0xFF000000u | ruler.at(x, y);
        }
    }
    return image;
}

}  // namespace

// ---- creation and shutdown -------------------------------------------------

void TForm1::FormCreate() {
    loadBoardPicture(ladoris::kFretboardPicture);
}

void TForm1::closeEvent(QCloseEvent* event) {
    ladoris::Form::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}

void TForm1::BitBtn1Click() {
    close();
}

void TForm1::BitBtn5Click() {
    if (Form2 != nullptr) {
        Form2->showForm();
    }
}

void TForm1::BitBtn6Click() {
    if (Form3 != nullptr) {
        Form3->showForm();
    }
}

// ---- chord choice ----------------------------------------------------------

void TForm1::ComboBox1Change() {
    chooseChord(ladoris::ChordList::Root);
}

void TForm1::ComboBox2Change() {
    chooseChord(ladoris::ChordList::Type);
}

void TForm1::chooseChord(ladoris::ChordList changed) {
    model_.setRoot(ComboBox1->itemIndex());
    model_.setType(ComboBox2->itemIndex());
    // A file that fails while it is read leaves the list, and the fretboard,
    // as far as the lookup came.
    runThen([&] { model_.chooseChord(changed); },
            [this] {
                showChoice();
                showFingerings();
                showBoard();
            });
}

void TForm1::ComboBoxChange() {
    model_.setRoot(ComboBox1->itemIndex());
    model_.setType(ComboBox2->itemIndex());
    model_.ComboBoxChange();
    showChoice();
}

// The lists (a list without a selection shows the entry the model gave it),
// the summary line, the root's syllable name and the lookup's message.
void TForm1::showChoice() {
    ComboBox1->setItemIndex(model_.root());
    ComboBox2->setItemIndex(model_.type());
    Memo1->setText(qs(model_.summaryLine()));
    Label5->setText(qs(model_.rootLabel()));
    Label6->setText(qs(model_.message()));
}

void TForm1::Applicature() {
    runThen([this] { model_.Applicature(); },
            [this] {
                showFingerings();
                Label6->setText(qs(model_.message()));
            });
}

// The hidden list shows the fingering lines in the program's text.
void TForm1::showFingerings() {
    Memo2->clearLines();
    for (const std::string& line : model_.fingerings()) {
        Memo2->appendLine(qs(ladoris::cp1251ToUtf8(line)));
    }
}

// ---- naming mode and note ruler --------------------------------------------

void TForm1::BitBtn4Click() {
    const std::string_view ruler = model_.switchNamingMode();
    BitBtn4->setText(qs(model_.modeCaption()));
    nameCaptionButtons();
    const auto items = model_.rootItems();
    ComboBox1->replaceItem(10, qs(items[10]));
    ComboBox1->replaceItem(11, qs(items[11]));
    describeFretboard();
    nameBoard();  // the names follow the mode
    if (!ruler.empty()) {
        loadBoardPicture(ruler);
    }
}

void TForm1::Button1Click() {
    const std::string_view picture = model_.toggleRuler();
    Button1->setText(qs(model_.rulerCaption()));
    nameCaptionButtons();
    describeFretboard();
    loadBoardPicture(picture);
}

void TForm1::loadBoardPicture(std::string_view name) {
    if (model_.rulerShown() && model_.capo() > 0) {
        board_->showImage(rulerPicture(model_.soundingTuning(), model_.NoteLetters[11].front()),
                          true);
    } else {
        board_->loadPicture(name, model_.rulerShown());
    }
}

void TForm1::nameCaptionButtons() {
    BitBtn4->setAccessibleName(qs(model_.modeButtonName()));
    Button1->setAccessibleName(qs(model_.rulerCaption()));
}

// ---- fingering browser -----------------------------------------------------

void TForm1::changeBoard(const std::function<void()>& change) {
    runThen(change, [this] { showBoard(); });
}

void TForm1::showBoard() {
    board_->showFrets(model_.boardFrets());
    board_->showLegend(qs(model_.positionLabel()), qs(model_.placeLabel()));
    // A button is enabled before the other is disabled, so that a focused button
    // that turns itself off can hand the focus to the other one.
    const std::pair<ladoris::GlyphButton*, bool> buttons[] = {{BitBtn2, model_.previousEnabled()},
                                                              {BitBtn3, model_.nextEnabled()}};
    for (bool enabling : {true, false}) {
        for (const auto& [button, enabled] : buttons) {
            if (enabled == enabling) {
                button->setEnabled(enabled);
            }
        }
    }
    describeFretboard();
    boardMenu_->enableDiagrams(model_.shapeToPlay().has_value(), !model_.fingerings().empty());
    nameBoard();
}

// The stepping buttons carry the fingering shown too: one of them has the focus
// after a step, and a screen reader speaks the focused control's new
// description. While the note ruler is shown, the fretboard and the ruler
// button also tell its notes.
void TForm1::describeFretboard() {
    const QString fingering = qs(model_.fingeringDescription());
    describe(ImageTexture, qs(model_.fretboardDescription()));
    describe(BitBtn2, fingering);
    describe(BitBtn3, fingering);
    describe(Button1, qs(model_.rulerDescription()));
}

void TForm1::AccordPos(int index) {
    changeBoard([this, index] { model_.AccordPos(index); });
}
void TForm1::VisibleImage() {
    changeBoard([this] { model_.VisibleImage(); });
}
void TForm1::NoVisibleImage() {
    changeBoard([this] { model_.NoVisibleImage(); });
}
void TForm1::Memo2Count() {
    changeBoard([this] { model_.Memo2Count(); });
}
void TForm1::BitBtn2Click() {
    changeBoard([this] { model_.previousFingering(); });
}
void TForm1::BitBtn3Click() {
    changeBoard([this] { model_.nextFingering(); });
}

// ---- the fretboard as an instrument ----------------------------------------

// A shape clicked is named as if it had been typed into the fields afresh.
void TForm1::boardClick(ladoris::BoardCell cell) {
    runThen([&] { model_.clickCell(cell); },
            [this] {
                showBoard();
                showFields();
            });
}

void TForm1::boardMove(ladoris::BoardMove move) {
    using ladoris::BoardMove;
    switch (move) {
        case BoardMove::Previous:
            BitBtn2->click();  // only while the button is enabled
            break;
        case BoardMove::Next:
            BitBtn3->click();
            break;
        case BoardMove::LowerPosition:
            changeBoard([this] { model_.showNextPosition(-1); });
            break;
        case BoardMove::HigherPosition:
            changeBoard([this] { model_.showNextPosition(1); });
            break;
        case BoardMove::First:
            changeBoard([this] { model_.showFirstFingering(); });
            break;
        case BoardMove::Last:
            changeBoard([this] { model_.showLastFingering(); });
            break;
    }
}

void TForm1::clearBoard() {
    model_.clearBoard();
    showBoard();
    showFields();
}

void TForm1::leftHandedChange(bool on) {
    settings_.setLeftHanded(on);
}

void TForm1::showFields() {
    for (size_t k = 0; k < fretFields.size(); ++k) {
        const QSignalBlocker quiet(fretFields[k]);
        fretFields[k]->setText(qs(model_.fretField(static_cast<int>(k))));
    }
    Edit7->setText(qs(model_.result()));
    describe(Edit1, qs(model_.resultDescription()));
}

QMenu* TForm1::boardMenu() {
    return boardMenu_->popupMenu();
}
QAction* TForm1::strumAction() const {
    return boardMenu_->strumAction();
}
QAction* TForm1::pickAction() const {
    return boardMenu_->pickAction();
}
QAction* TForm1::clearBoardAction() const {
    return boardMenu_->clearAction();
}
QAction* TForm1::leftHandedAction() const {
    return boardMenu_->leftHandedAction();
}
bool TForm1::leftHanded() const {
    return board_->leftHanded();
}

// ---- the names of the board ------------------------------------------------

void TForm1::showNames() {
    if (names_ == nullptr) {
        names_ = std::make_unique<TNamesForm>(this, [this] { return model_.boardNames(); });
    }
    names_->showForm();  // names the board as it shows
}

// Every change of what the board sounds ends here, through showBoard(): a
// hidden window costs nothing.
void TForm1::nameBoard() {
    if (names_ != nullptr) {
        names_->refresh();
    }
}

// ---- chord identification --------------------------------------------------

void TForm1::fretFieldChange(int index, ladoris::LineEdit* next) {
    model_.setFretField(index, utf8(fretFields[static_cast<size_t>(index)]->text()));
    if (next != nullptr && model_.fretFieldFull(index)) {
        next->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::Edit1Change() {
    model_.setFretField(0, utf8(Edit1->text()));
    model_.startNewFingering();
    Edit7->setText(QString());
    describe(Edit1, qs(model_.resultDescription()));  // back to the field's hint
    // Each of these runs its own handler, which finds its field empty.
    for (ladoris::LineEdit* field : {Edit2, Edit3, Edit4, Edit5, Edit6}) {
        field->setText(QString());
    }
    fretFieldChange(0, Edit2);
}

void TForm1::Edit2Change() {
    fretFieldChange(1, Edit3);
}
void TForm1::Edit3Change() {
    fretFieldChange(2, Edit4);
}
void TForm1::Edit4Change() {
    fretFieldChange(3, Edit5);
}
void TForm1::Edit5Change() {
    fretFieldChange(4, Edit6);
}

void TForm1::Edit6Change() {
    fretFieldChange(5, nullptr);
    if (!model_.fretFieldFull(5)) {
        return;
    }
    Edit1->setFocus(Qt::OtherFocusReason);
    model_.setResult(utf8(Edit7->text()));
    // The fingering typed is drawn as a clicked one is, so that it can be
    // played; fields that are not frets leave the board as it is.
    if (model_.drawTypedShape()) {
        board_->markUsed();
        showBoard();
    }
    runThen([this] { model_.identify(); },
            [this] {
                const QString result = qs(model_.result());
                if (Edit7->text() != result) {
                    Edit7->setText(result);
                }
            });
    describe(Edit1, qs(model_.resultDescription()));
}
