/*
 * A QLabel kept at the size of its plain text. Each path that can change the text or font ends in
 * adjustToText, which resizes to the font's advance of the text and records the text it measured
 * in sizedText_. Text set past the override is caught by filtering the parent's LayoutRequest
 * events and comparing with sizedText_; the filter follows the label when it is reparented. A
 * WhenShown label only sets sizePending_ while hidden and measures in its Show event.
 */
#include "platform/widgets/label.h"

#include <QEvent>
#include <QPainter>

namespace ladoris {

Label::Label(QWidget* parent, Sizing sizing)
    : QLabel(parent), sizedWhenShown_(sizing == Sizing::WhenShown) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    setIndent(0);
    resize(0, 0);  // until it is measured
    adjustToText();
    watchParent();
}

Label::Label(const QString& text, QWidget* parent) : Label(parent) {
    setText(text);
}

void Label::setText(const QString& text) {
    QLabel::setText(text);
    adjustToText();
}

QSize Label::sizeHint() const {
    const QString t = text();
    if (t.isEmpty()) {
        // An empty text still keeps one line's height; only the width drops to zero.
        return {0, fontMetrics().height()};
    }
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance(t), fm.height()};
}

void Label::adjustToText() {
    if (sizedWhenShown_ && !isVisible()) {
        sizePending_ = true;
        return;
    }
    sizePending_ = false;
    sizedText_ = text();
    resize(sizeHint());
}

// QLabel::setText is not virtual; what it does tell is that the label's size
// hint changed, by asking a shown parent to lay its children out again.
void Label::watchParent() {
    if (parentWidget() != nullptr) {
        parentWidget()->installEventFilter(this);
    }
}

bool Label::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::LayoutRequest &&
        text() != sizedText_) {
        adjustToText();
    }
    return QLabel::eventFilter(watched, event);
}

bool Label::event(QEvent* event) {
    // The filter is taken off the old parent before the switch and put on the new one after it, so
    // a label never watches a parent it has left.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget() != nullptr) {
        parentWidget()->removeEventFilter(this);
    } else if (event->type() == QEvent::ParentChange) {
        watchParent();
    } else if (event->type() == QEvent::Show && (sizePending_ || text() != sizedText_)) {
        sizePending_ = false;
        sizedText_ = text();
        resize(sizeHint());
    }
    return QLabel::event(event);
}

void Label::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        // A label without a parent fills with its own background colour.
        const QWidget* back = parentWidget() != nullptr ? parentWidget() : this;
        p.fillRect(rect(), back->palette().color(back->backgroundRole()));
    }
    QLabel::paintEvent(event);
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        adjustToText();
    }
}

}  // namespace ladoris
