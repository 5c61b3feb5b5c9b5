#include "tuner/shadowlabel.h"

#include <QEvent>
#include <QPainter>

ShadowLabel::ShadowLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWordWrap(false);
}

void ShadowLabel::setShadowColor(const QColor& c) {
    shadow_ = c;
    update();
}

void ShadowLabel::setBoxColor(const QColor& c) {
    box_ = c;
    update();
}

QSize ShadowLabel::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + kShadowOffset, fm.height() + kShadowOffset};
}

void ShadowLabel::fitToText() {
    if (isVisible()) {
        fitPending_ = false;
        adjustSize();
    } else {
        fitPending_ = true;
    }
}

void ShadowLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitToText();
    }
}

bool ShadowLabel::event(QEvent* event) {
    if (event->type() == QEvent::Show && fitPending_) {
        fitPending_ = false;
        adjustSize();
    }
    return QLabel::event(event);
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), box_);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int baseline = fm.ascent();
    p.setPen(shadow_);
    p.drawText(kShadowOffset, baseline + kShadowOffset, text());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(0, baseline, text());
}
