/*
 * Builds the shared fonts and text colours and loads the built-in pictures.
 */
#include "platform/widgets/look.h"

#include <QPalette>
#include <QWidget>

#include "files/error.h"
#include "platform/widgets/images.h"

namespace ladoris {

QFont uiFont(int pixelSize, bool bold, FontFace face) {
    QFont font;
    if (face == FontFace::LiberationSans) {
        // The families list gives the fallback order; the sans-serif style hint lets Qt choose a
        // system face when neither is installed.
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    } else {
        font.setFamilies({QStringLiteral("DejaVu Sans")});
    }
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // Active and inactive groups get the same colour so text keeps its colour when the window
    // loses focus; the disabled group is left as it was.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
    }
    widget->setPalette(palette);
}

void setBigRed(QWidget* widget) {
    widget->setFont(bigBoldFont());
    setTextColour(widget, QColor(0xFF, 0x00, 0x00));
}

QImage builtInPicture(const QString& qrcPath) {
    try {
        return loadResourceBmp(qrcPath);
    } catch (const Error&) {
        return {};
    }
}

}  // namespace ladoris
