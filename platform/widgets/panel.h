#pragma once
// A raised rectangle, one-pixel bevel, in the button-face colour, that holds
// other controls.
#include <QFrame>

namespace ladoris {

class Panel : public QFrame {
    Q_OBJECT
  public:
    explicit Panel(QWidget* parent = nullptr);
};

}  // namespace ladoris
