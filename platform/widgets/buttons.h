#pragma once
// Push buttons with the pointing-hand cursor. Enter or Space clicks the button
// that has the focus; no button is a default or cancel button. A "&" in the
// caption marks the mnemonic: the letter is underlined and Alt with it clicks
// the enabled button, Cyrillic letters included (Alt+В for "&Выход").
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace ladoris {

class PushButton : public QPushButton {
    Q_OBJECT
  public:
    explicit PushButton(QWidget* parent = nullptr);
    explicit PushButton(const QString& caption, QWidget* parent = nullptr);

    // A button disabled while it has the focus hands the focus to its partner
    // (Previous and Next, Play and Stop), which the same click enables: at once
    // when the partner is enabled already, else as soon as it is, provided no
    // other control has taken the focus meanwhile. A button without a partner
    // leaves the window without a focused control. Qt would pass the focus on to
    // the next control in the tab order, and the next Space would click a button
    // the user never chose (Next turning itself off would hand Space to the
    // naming-mode button). This holds however the button is disabled: through
    // any pointer, setDisabled, or its parent.
    static void makePartners(PushButton* a, PushButton* b);
    PushButton* partner() const { return partner_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

  private:
    QPointer<PushButton> partner_;
    // The partner lost the focus by being disabled before this button was
    // enabled.
    bool focusOwed_ = false;
};

// A push button with a glyph beside its caption (or alone and centred when the
// caption is empty).
class GlyphButton : public PushButton {
    Q_OBJECT
  public:
    explicit GlyphButton(QWidget* parent = nullptr);
    explicit GlyphButton(const QString& caption, QWidget* parent = nullptr);

    // `image` holds numGlyphs equal images side by side: the first is shown
    // while the button is enabled, the second while it is disabled, and any
    // further ones (pressed, held down) are not used; with one image the
    // disabled look is derived from it, greyed. Every pixel of the
    // colour of the whole image's bottom-left pixel is transparent.
    void setGlyph(const QImage& image, int numGlyphs);
    // The same with the image that `make` returns, made when the button is first
    // painted or its glyph or size asked for: a window that is never shown
    // never decodes its glyphs. A `make` that fails leaves the button without
    // a glyph, as an empty image does.
    void setGlyphLater(std::function<QImage()> make, int numGlyphs);
    // The glyph right of the caption instead of left of it.
    void setGlyphRight(bool right);
    bool glyphRight() const { return glyphRight_; }

    // The images as drawn, transparency applied.
    QImage enabledGlyph() const { return glyphs().enabled; }
    QImage disabledGlyph() const { return disabledImage(); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Glyphs {
        QImage enabled;
        QImage disabled;
    };
    // The glyphs, made first if they are still to be made; a single image's
    // disabled look is left to disabledImage().
    const Glyphs& glyphs() const;
    const QImage& disabledImage() const;

    mutable Glyphs glyphs_;
    mutable std::function<QImage()> makeGlyph_;
    int glyphCells_ = 1;
    bool glyphRight_ = false;
};

// The disabled look of a single glyph: its dark shape embossed in the
// shadow colour over a highlight copy shifted one pixel to the lower right.
QImage greyedGlyph(const QImage& glyph);
// Makes every pixel of `transparent` colour (alpha ignored) transparent.
QImage withTransparentColour(const QImage& image, QRgb transparent);

}  // namespace ladoris
