#pragma once
// The names window: every name of what the fretboard shows, as the chord namer
// reads its notes, best first, one row each ("C/E  До/Ми: Ми, Соль, До"). It
// follows the board while it is shown and names nothing while it is hidden.
// When there is no name, the list is empty and a line in it says why.
//
// The main window makes it when it is first asked for (F7, "Назвать аккорд");
// on its first showing it stands beside the main window, to its right where the
// screen has room, else to its left, and later where the user left it.
// Closing it (its close box, Alt+F4, Escape) only hides it.
#include <QPointer>
#include <QStringList>

#include <functional>

#include "model/mainwindowmodel.h"
#include "platform/widgets/form.h"

class QLabel;
class QListWidget;

class TNamesForm : public ladoris::Form {
    Q_OBJECT
  public:
    // `source` gives the names of what the board shows now; `beside` is the
    // main window.
    TNamesForm(QWidget* beside, std::function<ladoris::BoardNames()> source);
    ~TNamesForm() override;
    TNamesForm(const TNamesForm&) = delete;
    TNamesForm& operator=(const TNamesForm&) = delete;

    // Names the board afresh while the window is shown; nothing while it is
    // hidden (it names again when it is shown).
    void refresh();

    // Where a window of the outer size `outer` goes beside a main window whose
    // frame is `main`, on a screen whose free area is `available`: right of it
    // when it fits there, else left of it when it fits there, else against the
    // screen's right edge; its top level with the main window's, kept on the
    // screen.
    static QPoint besidePosition(const QRect& available, const QRect& main, const QSize& outer);

    // The rows shown, best first.
    QStringList rows() const;

    // Controls.
    QListWidget* NamesList = nullptr;
    QLabel* NamesMessage = nullptr;  // why the list is empty; hidden while it is not

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void list(const ladoris::BoardNames& names);

    QPointer<QWidget> beside_;
    std::function<ladoris::BoardNames()> source_;
    bool placed_ = false;
};
