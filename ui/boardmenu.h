#pragma once
// The fretboard's context menu ("Меню грифа") and its items: what each item
// says, its key and where that key works, which items are checked or taken,
// and what the user chose. It knows nothing of the board's pixels: the board
// (ui/fretboardview.h) opens it where it is asked for and gives Delete and
// Ctrl+C to its own parts; the main window hears what was chosen and tells it
// which items are enabled and checked.
//
// The menu, top down: "Сыграть аккорд" (F5), "Сыграть перебором" (F6),
// "Назвать аккорд" (F7), "Очистить гриф" (Delete); the diagrams: "Сохранить
// диаграмму…" (Ctrl+S), "Сохранить лист аккорда…" (Ctrl+Shift+S), "Печать…"
// (Ctrl+P), "Копировать для ChordPro" (Ctrl+C); "Для левши" (checkable); then
// the submenus "Строй" (the shipped tunings by their menu names, exclusive,
// then "Свой строй…") and "Каподастр" ("Без каподастра", "1 лад" to "12 лад",
// exclusive). F5 to F7, Ctrl+S, Ctrl+Shift+S and Ctrl+P work wherever the
// focus is in the window; Delete and Ctrl+C only on the widgets given them
// (the board and the step buttons), so that the text fields keep their own.
// Every item is made with the menu, so that its key works from the start and a
// screen reader finds it whenever the menu opens; the QMenu itself is made
// when it is first opened or asked for.
#include <QObject>

#include <vector>

#include "theory/tuning.h"

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace ladoris {

class BoardMenu : public QObject {
    Q_OBJECT
  public:
    // Makes the items on `window`, which the window-wide keys belong to.
    explicit BoardMenu(QWidget* window);

    // The menu, made with the first call: objectName "BoardMenu", its
    // submenus "TuningMenu" and "CapoMenu".
    QMenu* popupMenu();
    // Opens the menu at `globalPos`, on the screen.
    void openAt(const QPoint& globalPos);

    QAction* strumAction() const { return strumAction_; }
    QAction* pickAction() const { return pickAction_; }
    QAction* namesAction() const { return namesAction_; }
    QAction* clearAction() const { return clearAction_; }
    QAction* saveDiagramAction() const { return saveDiagramAction_; }
    QAction* saveSheetAction() const { return saveSheetAction_; }
    QAction* printAction() const { return printAction_; }
    QAction* copyChordProAction() const { return copyChordProAction_; }
    QAction* leftHandedAction() const { return leftHandedAction_; }
    // The shipped tunings' items, in the order of tools/tuning's presets().
    const std::vector<QAction*>& tuningActions() const { return tuningActions_; }
    QAction* customTuningAction() const { return customTuningAction_; }
    // The capo's items, "Без каподастра" first: item k puts the capo at fret k.
    const std::vector<QAction*>& capoActions() const { return capoActions_; }

    // ---- Which items are enabled and checked ----------------------------------
    // The diagram items are enabled while there is something to draw: a
    // fingering or a shape on the board (a diagram, the ChordPro line), a
    // chord with fingerings (the sheet and its printing). Both off at first.
    void enableDiagrams(bool board, bool sheet);
    // The tuning the program works in: its item checked, or none for a tuning
    // that is not shipped.
    void showTuning(const OpenPitch& openPitch);
    // The tuning items taken or not ("Свой строй…" too): not while a tuning is
    // being made.
    void setTuningsEnabled(bool enabled);
    // The capo's item of `fret` (0 for none, up to 12) checked; another fret
    // is let be.
    void checkCapo(int fret);
    // "Для левши" checked or not; a change is told by leftHandedChanged().
    void checkLeftHanded(bool on);

  signals:
    void strumAsked();
    void pickAsked();
    void namesAsked();
    void clearAsked();
    void saveDiagramAsked();
    void saveSheetAsked();
    void printAsked();
    void copyChordProAsked();
    void leftHandedChanged(bool on);
    // A shipped tuning chosen (also the one in force). Its item stays checked
    // only once showTuning() has been told it: a tuning still being made, or
    // one that cannot be, leaves the item of the tuning in force checked.
    void tuningAsked(const ladoris::OpenPitch& openPitch);
    void customTuningAsked();
    void capoAsked(int fret);

  private:
    void makeTuningItems();
    void makeCapoItems();

    QWidget* window_;
    QAction* strumAction_ = nullptr;
    QAction* pickAction_ = nullptr;
    QAction* namesAction_ = nullptr;
    QAction* clearAction_ = nullptr;
    QAction* saveDiagramAction_ = nullptr;
    QAction* saveSheetAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* copyChordProAction_ = nullptr;
    QAction* leftHandedAction_ = nullptr;
    std::vector<QAction*> tuningActions_;
    QAction* customTuningAction_ = nullptr;
    std::vector<QAction*> capoActions_;
    QMenu* menu_ = nullptr;
    OpenPitch tuning_ = kStandardTuning;  // as showTuning() was told
};

}  // namespace ladoris
