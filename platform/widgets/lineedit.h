#pragma once
// A single-line text field that selects its whole text whenever it receives the
// focus from the keyboard or from the program; a mouse click places the caret
// as usual.
#include <QLineEdit>

namespace ladoris {

class LineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit LineEdit(QWidget* parent = nullptr);

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace ladoris
