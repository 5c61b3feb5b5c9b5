#include "tuner/shadowlabel.h"

#include <QPainter>

ShadowLabel::ShadowLabel(QWidget* parent) : ladoris::Label(parent, Sizing::WhenShown) {
    setAttribute(Qt::WA_OpaquePaintEvent);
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
