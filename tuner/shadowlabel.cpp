/*
 * Paints the text twice over a grey box: first in black, shifted by kShadowOffset, then in the
 * window's text colour at the origin. The size hint widens and heightens the text's extent by that
 * shift.
 */
#include "tuner/shadowlabel.h"

#include <QPainter>

ShadowLabel::ShadowLabel(QWidget* parent) : ladoris::Label(parent, Sizing::WhenShown) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ShadowLabel::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + kShadowOffset, fm.height() + kShadowOffset};
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    p.setFont(font());
    const QFontMetrics fm(font());
    const int baseline = fm.ascent();
    p.setPen(Qt::black);
    p.drawText(kShadowOffset, baseline + kShadowOffset, text());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(0, baseline, text());
}
