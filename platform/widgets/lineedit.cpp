#include "platform/widgets/lineedit.h"

#include <QFocusEvent>

namespace ladoris {

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {}

void LineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:  // back to the window: keep the caret
        case Qt::PopupFocusReason:         // back from a context menu
            break;
        default:
            selectAll();
            break;
    }
}

}  // namespace ladoris
