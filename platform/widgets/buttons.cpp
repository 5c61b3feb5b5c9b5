/*
 * Push buttons with a pointing-hand cursor that click on a bare Return or Enter and can hand their
 * focus to a partner button when they are disabled while focused. GlyphButton adds a picture
 * beside the caption. The picture is made from a stored function when it is first needed, and the
 * colour of its bottom-left pixel becomes transparent. The picture is cut into an enabled cell and
 * perhaps a disabled one. When it has no disabled cell, a greyed, embossed copy is made the first
 * time the disabled look is drawn.
 */
#include "platform/widgets/buttons.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <utility>

namespace ladoris {
namespace {
constexpr int kGlyphSpacing = 4;  // between glyph and caption
}

PushButton::PushButton(QWidget* parent) : PushButton(QString(), parent) {}

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCursor(Qt::PointingHandCursor);
    // With neither autoDefault nor default set, QPushButton ignores Return, so keyPressEvent
    // clicks the button itself.
    setAutoDefault(false);
    setDefault(false);
}

// The pairing works both ways, and the pointers are not owned.
void PushButton::makePartners(PushButton* a, PushButton* b) {
    a->partner_ = b;
    b->partner_ = a;
}

// Qt asks the button that is being disabled with the focus to pass it on, before
// it tells the button of the change; a disabled button is asked nothing else
// (Tab reaches only enabled buttons).
bool PushButton::focusNextPrevChild(bool next) {
    // Only a disabled button that still holds the focus is handled here; Tab otherwise moves focus
    // as usual.
    if (isEnabled() || !hasFocus()) {
        return QPushButton::focusNextPrevChild(next);
    }
    if (partner_ != nullptr && partner_->isEnabled() && partner_->isVisibleTo(window())) {
        partner_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // If the partner cannot take the focus now, it is marked so that changeEvent gives it the
    // focus once it is enabled.
    if (partner_ != nullptr) {
        partner_->focusOwed_ = true;
    }
    return false;  // Qt clears the focus
}

void PushButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || !isEnabled() || !focusOwed_) {
        return;
    }
    // The mark is cleared first, so the focus is owed at most once.
    focusOwed_ = false;
    // The focus is taken only if nothing in the window has it meanwhile, so focus the user has
    // placed is left alone.
    if (window()->focusWidget() == nullptr && isVisibleTo(window())) {
        setFocus(Qt::OtherFocusReason);
    }
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be exactly none; Shift+Return, for example, goes to QPushButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

QImage withTransparentColour(const QImage& image, QRgb transparent) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Only the RGB part is compared. For a key of 0xFFFF00FF, a pixel 0x80FF00FF also matches and
    // becomes 0, fully transparent.
    const QRgb key = transparent & 0x00FFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == key) {
                line[x] = 0;
            }
        }
    }
    return out;
}

QImage greyedGlyph(const QImage& glyph) {
    const QImage src = glyph.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    // The shape is the opaque pixels darker than grey 0xC0; a pixel whose grey value is exactly
    // 0xC0 is left out.
    auto inShape = [&](int x, int y) {
        const QRgb c = src.pixel(x, y);
        return qAlpha(c) != 0 && qGray(c) < 0xC0;
    };
    const QRgb highlight = qRgb(0xFF, 0xFF, 0xFF);
    const QRgb shadow = qRgb(0x80, 0x80, 0x80);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (inShape(x, y) && x + 1 < src.width() && y + 1 < src.height()) {
                out.setPixel(x + 1, y + 1, highlight);
            }
        }
    }
    // This pass runs after the highlight pass, so the grey shape covers the white copy that was
    // shifted one pixel right and down. The white shows only along the lower-right edges.
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (inShape(x, y)) {
                out.setPixel(x, y, shadow);
            }
        }
    }
    return out;
}

GlyphButton::GlyphButton(QWidget* parent) : GlyphButton(QString(), parent) {}

GlyphButton::GlyphButton(const QString& caption, QWidget* parent) : PushButton(caption, parent) {}

void GlyphButton::setGlyph(const QImage& image, int numGlyphs) {
    setGlyphLater([image] { return image; }, numGlyphs);
    // Unlike setGlyphLater, the picture is made now, so the size hint passed on by updateGeometry
    // already includes it.
    glyphs();
    updateGeometry();
}

void GlyphButton::setGlyphLater(std::function<QImage()> make, int numGlyphs) {
    // Cells beyond the second (pressed, held down) are not shown.
    glyphCells_ = std::max(numGlyphs, 1);
    // Any previous picture is dropped; the new one is made at the next glyphs() call.
    makeGlyph_ = std::move(make);
    glyphs_ = Glyphs();
    update();
}

const GlyphButton::Glyphs& GlyphButton::glyphs() const {
    if (!makeGlyph_) {
        return glyphs_;
    }
    // A glyph that cannot be made leaves the button without it, as a built-in
    // picture that cannot be read does; it may be asked for while painting.
    QImage image;
    try {
        // std::exchange clears the maker before it runs, so a maker that throws or returns nothing
        // is not tried again.
        image = std::exchange(makeGlyph_, nullptr)();
    } catch (...) {
    }
    if (image.isNull()) {
        return glyphs_;
    }
    const QRgb key = image.pixel(0, image.height() - 1);
    const QImage all = withTransparentColour(image, key);
    // With numGlyphs 2 and a picture 32 wide, w is 16: x 0 to 15 is the enabled cell and x 16 to
    // 31 the disabled one.
    const int w = image.width() / glyphCells_;
    glyphs_.enabled = all.copy(0, 0, w, image.height());
    if (glyphCells_ >= 2) {
        glyphs_.disabled = all.copy(w, 0, w, image.height());
    }
    return glyphs_;
}

const QImage& GlyphButton::disabledImage() const {
    // A single image is greyed when the disabled look is first needed: most
    // such buttons are never disabled.
    const Glyphs& made = glyphs();
    // The greyed copy is stored in glyphs_.disabled, so it is made only once.
    if (made.disabled.isNull() && !made.enabled.isNull()) {
        glyphs_.disabled = greyedGlyph(made.enabled);
    }
    return glyphs_.disabled;
}

void GlyphButton::setGlyphRight(bool right) {
    glyphRight_ = right;
    update();
}

QSize GlyphButton::sizeHint() const {
    const QSize base = QPushButton::sizeHint();
    const QImage& glyph = glyphs().enabled;
    const int extra = glyph.isNull() ? 0 : glyph.width() + kGlyphSpacing;
    // A 16×16 glyph on a 75×23 base hint gives 95×23, since 16 + 6 = 22 is less than 23.
    return {base.width() + extra, std::max(base.height(), glyph.height() + 6)};
}

void GlyphButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The bevel is drawn without text or icon; the glyph and caption are placed by hand below.
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);

    const QImage& glyph = isEnabled() ? glyphs().enabled : disabledImage();
    const QString caption = text();
    // Blanks at the end of a caption ("&Следующий    ") keep their width.
    const int flags =
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextIncludeTrailingSpaces;
    const QSize textSize =
        caption.isEmpty()
            ? QSize()
            : style()->itemTextRect(fontMetrics(), rect(), flags, true, caption).size();
    const int gw = glyph.isNull() ? 0 : glyph.width();
    const int spacing = gw > 0 && !caption.isEmpty() ? kGlyphSpacing : 0;
    const int total = gw + spacing + textSize.width();
    const int shift = isDown() ? 1 : 0;
    // The glyph, spacing and caption are centred as one group and moved one pixel right and down
    // while pressed. Width 100 with a 16-pixel glyph, spacing 4 and text 40 gives a total of 60
    // and x 20, or 21 when pressed.
    int x = (width() - total) / 2 + shift;
    const int yShift = shift;

    // With glyphRight_, the caption comes first and the glyph follows after the spacing.
    const int glyphX = glyphRight_ ? x + textSize.width() + spacing : x;
    const int textX = glyphRight_ ? x : x + gw + spacing;
    if (!glyph.isNull()) {
        p.drawImage(QPoint(glyphX, (height() - glyph.height()) / 2 + yShift), glyph);
    }
    if (!caption.isEmpty()) {
        // The rectangle spans the full height and the text is centred vertically; yShift lowers it
        // one pixel while pressed.
        const QRect textRect(textX, yShift, textSize.width(), height());
        p.drawItemText(textRect, flags, palette(), isEnabled(), caption, QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
        focus.backgroundColor = palette().color(QPalette::Button);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace ladoris
