#pragma once
// A top-level window of the program. The main window has a title bar with the
// system menu, minimize and close; the others a dialog border with a close box
// only. Neither can be resized or maximized. A window is centred on the screen
// at its first showing only. Closing the main window ends the program; closing
// another window only hides it. Minimizing the main window hides the other
// shown windows, and restoring it shows them again.
#include <QPointer>
#include <QWidget>

namespace ladoris {

class Form : public QWidget {
    Q_OBJECT
  public:
    explicit Form(bool isMainWindow, QWidget* parent = nullptr);
    ~Form() override;

    bool isMainWindow() const { return main_; }
    // Fixed client area.
    void setClientSize(int width, int height);
    // Shows the window, or brings it to the front when it is already shown.
    void showForm();

    // Where a window of the outer size `outer` goes on a screen `screen`:
    // centred, rounded down, never left of or above the screen's corner.
    static QPoint centredPosition(const QRect& screen, const QSize& outer);

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    bool main_;
    bool shownBefore_ = false;
    // A window destroyed while the main window is minimized drops out.
    QList<QPointer<Form>> hiddenWithMain_;
};

}  // namespace ladoris
