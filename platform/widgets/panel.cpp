#include "platform/widgets/panel.h"

namespace ladoris {

// Draws a raised one-pixel panel frame and fills its background with the palette's button colour.
Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
}

}  // namespace ladoris
