#pragma once
// A single line of static text, opaque (its rectangle is painted in its parent's
// background colour before the text) and always the size of its text: it keeps
// its left and top and grows or shrinks to the right and downwards whenever its
// text or font changes. An empty label has no width.
#include <QLabel>

namespace ladoris {

class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    // Sets the text and resizes the label to it. (Hides QLabel::setText, which
    // is not virtual: use the label through this type.)
    void setText(const QString& text);
    // Resizes the label to its current text and font.
    void adjustToText();
    // While the label is hidden, leaves that resizing until it is next shown, so
    // that a window which may never be shown does not measure its texts.
    void setSizedWhenShown(bool on) { sizedWhenShown_ = on; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    bool sizedWhenShown_ = false;
    bool sizePending_ = false;
};

}  // namespace ladoris
