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
    // When the label takes the size of its text: at once, or, while it is
    // hidden, when it is next shown (so that a window which may never be shown
    // does not measure its texts).
    enum class Sizing { AtOnce, WhenShown };

    explicit Label(QWidget* parent = nullptr, Sizing sizing = Sizing::AtOnce);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    // Sets the text and resizes the label to it. (Hides QLabel::setText, which
    // is not virtual: use the label through this type.)
    void setText(const QString& text);
    // Resizes the label to its current text and font (see Sizing).
    void adjustToText();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    bool sizedWhenShown_;
    bool sizePending_ = false;
};

}  // namespace ladoris
