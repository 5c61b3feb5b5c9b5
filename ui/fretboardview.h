#pragma once
// The main window's fretboard: the picture (the fretboard or a note ruler), the
// finger marks Image1 to Image6, the string numbers Label3 and Label4, the mute
// marks ImageX1 to ImageX6, the position and the place of the fingering shown
// beside the nut, a hint under the board, and the capo; drawn for a right- or
// a left-handed player. The window tells it what to show, in frets, and hears
// from it what the user did on it; it opens the board's menu (ui/boardmenu.h)
// where the user asks for it. Its geometry in the window's pixels is written
// here and nowhere else: the marks, the hit-testing of a click, the note
// ruler's columns and the mirrored view all come from it.
//
// Where the board stands, right-handed, in the window's pixels: the picture at
// (0, 136), 585 wide; string s is the row of 20 pixels from 143 + 20 (s - 1);
// fret f (1 to 15) the column of 35 pixels from 35 f + 21, the finger mark of
// fret f with its left edge at 35 f + 28 (not clamped: -1 puts it at -7, 16 at
// 588, past the picture); the nut left of fret 1's column; the mute marks at
// 565; the numbers "1" and "6" at 55 above and below the strings. Drawn for a
// left-handed player, each of them stands at the mirror of its place, the nut
// on the right; a note ruler keeps each column's picture and mirrors their
// order, so that its note names stay readable.
//
// With a capo, a bar lies across the strings over the nut (window x 45 to 55,
// between the open strings' names of a note ruler and fret 1) and the capo's
// fret stands above the board, left of the "1" ("2 лад"); without one, no
// pixel of either is drawn.
//
// The position and the place appear only once the user has used the board's
// own functions (a click on it, its wheel, its keys, "Очистить гриф", the
// left-handed view, a typed shape drawn on it), the hint only while the pointer
// moves over it: until then every pixel of the board is as the fingering
// browser has always drawn it.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/mainwindowmodel.h"

class QWidget;

namespace ladoris {

class BoardMenu;
class Label;
class PictureBox;
class FretboardPicture;

// What a key or the wheel asks of the fingerings.
enum class BoardMove { Previous, Next, LowerPosition, HigherPosition, First, Last };

class FretboardView : public QObject {
    Q_OBJECT
  public:
    // The board's width from the window's left edge: the picture's.
    static constexpr int kWidth = 585;

    // Makes the board's controls on `window`, in the order in which the window
    // paints them: ImageTexture, Image1 to Image6, Label3, Label4, ImageX1 to
    // ImageX6, then the hint. `menu` is the board's context menu: the board
    // opens it, takes its Delete and Ctrl+C, and is drawn for a left-handed
    // player while its "Для левши" is checked.
    FretboardView(QWidget* window, BoardMenu* menu);

    // The cell under the point `at` of the window; none off the strings and
    // past fret 15.
    static std::optional<BoardCell> cellAt(QPoint at, bool leftHanded);
    // The board's columns from left to right, each as [left, right): the
    // nut's (0 to 56), those of frets 1 to 15, and the strip right of fret 15
    // (581 to 585).
    static std::vector<std::pair<int, int>> columns();

    // ---- What it shows ---------------------------------------------------------
    // The marks of six frets, string 1 first: 0 none, 99 the mute mark, any
    // other value the finger mark over that fret.
    void showFrets(const std::array<int, 6>& frets);
    // What the board prints beside the nut once it has been used: the position
    // ("V") and the place in the list ("31 из 576"); either may be empty.
    void showLegend(const QString& position, const QString& place);
    // The user has used the board: from now on it prints its legend.
    void markUsed();
    // What it prints beside the nut now: the position, then the place, those
    // that are printed.
    QStringList legend() const;
    // Loads a picture file into the picture's place, `ruler` for a note ruler;
    // a failure raises its error and keeps the picture shown.
    void loadPicture(std::string_view name, bool ruler);
    // Shows a picture made in memory in the picture's place, as loadPicture.
    void showImage(const QImage& image, bool ruler);
    // The capo at `fret` (1..12), or none (0): the bar at the nut with the
    // fret above it.
    void showCapo(int fret);
    int capo() const { return capo_; }
    bool leftHanded() const { return leftHanded_; }

    // The step buttons' keys are the board's (PageDown, PageUp, Home, End,
    // Delete, Ctrl+C, the menu key) as is their context menu; on `menuKeyOnly`
    // just the menu key, so that the menu can be had before a fingering is
    // shown.
    void takeKeys(QWidget* previous, QWidget* next, std::initializer_list<QWidget*> menuKeyOnly);

    // The controls.
    PictureBox* picture() const;
    const std::array<PictureBox*, 6>& fingerMarks() const { return fingerMarks_; }
    const std::array<PictureBox*, 6>& muteMarks() const { return muteMarks_; }
    Label* string1() const { return string1_; }
    Label* string6() const { return string6_; }
    Label* hint() const { return hint_; }
    Label* capoLabel() const { return capoLabel_; }

    // The hint, for the eye and for a screen reader.
    static const QString& hintText();

  signals:
    void cellClicked(ladoris::BoardCell cell);
    void moveAsked(ladoris::BoardMove move);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isBoardPart(const QWidget* widget) const;
    void click(QWidget* on, QPoint at);
    void wheel(int delta, bool shift);
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void ask(BoardMove move);
    void openMenu(const QPoint& globalPos);
    void pointerAt(QPoint at);
    void mirror(bool on);
    void showPicture();
    void placeLegend();
    void placeHint();
    void placeCapo();

    QWidget* window_;
    FretboardPicture* picture_ = nullptr;
    std::array<PictureBox*, 6> fingerMarks_{};
    std::array<PictureBox*, 6> muteMarks_{};
    Label* string1_ = nullptr;
    Label* string6_ = nullptr;
    Label* hint_ = nullptr;
    Label* capoLabel_ = nullptr;
    BoardMenu* menu_;
    QWidget* previous_ = nullptr;
    QWidget* next_ = nullptr;
    std::vector<QWidget*> menuKeyOnly_;

    QImage loaded_;               // the picture last loaded, as its file holds it
    bool loadedIsRuler_ = false;  // ... a note ruler rather than the fretboard
    std::array<int, 6> frets_{};  // the marks shown, as showFrets() was told
    QString position_;
    QString place_;
    bool used_ = false;
    bool leftHanded_ = false;
    int capo_ = 0;
    std::optional<QPoint> pointer_;  // where the pointer was last seen on the board
    int wheelRest_ = 0;              // wheel turns short of a step
};

}  // namespace ladoris
