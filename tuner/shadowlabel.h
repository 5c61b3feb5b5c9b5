#pragma once
// A label whose text is drawn over a copy of itself in black, shifted to the
// lower right, on an opaque box of the window's grey. Sized to its text and
// shadow: at once when it is shown, else when it is next shown, so that a hidden
// window does not load its font just for that.
#include "platform/widgets/label.h"

class ShadowLabel : public ladoris::Label {
    Q_OBJECT
  public:
    explicit ShadowLabel(QWidget* parent = nullptr);

    // Offset of the shadow, in pixels to the right and down.
    static constexpr int kShadowOffset = 1;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};
