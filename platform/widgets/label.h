#pragma once
// A single line of static text, opaque (its rectangle is painted in its parent's
// background colour before the text) and always the size of its text: it keeps
// its left and top and grows or shrinks to the right and downwards whenever its
// text or font changes. An empty label has no width.
#include <QLabel>

namespace ladoris {

class Label : public QLabel {
    Q_OBJECT
    // The text property resizes the label too.
    Q_PROPERTY(QString text READ text WRITE setText)
  public:
    // When the label takes the size of its text: at once, or, while it is
    // hidden, when it is next shown (so that a window which may never be shown
    // does not measure its texts).
    enum class Sizing { AtOnce, WhenShown };

    explicit Label(QWidget* parent = nullptr, Sizing sizing = Sizing::AtOnce);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    // Sets the text and resizes the label to it at once. Text set another way
    // (through a QLabel pointer, or a signal connected to QLabel::setText) sizes
    // the label when control is back in the event loop, or at the latest when
    // the label is shown.
    void setText(const QString& text);
    // Resizes the label to its current text and font (see Sizing).
    void adjustToText();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchParent();

    bool sizedWhenShown_;
    bool sizePending_ = false;
    // The text the label was last sized to.
    QString sizedText_;
};

}  // namespace ladoris
