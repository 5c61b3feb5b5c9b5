#pragma once
// Fonts, text colours and built-in pictures shared by the windows.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QWidget;

namespace ladoris {

// The faces the windows are drawn in (the font set-up of fonts.h offers these).
enum class FontFace {
    LiberationSans,  // the metrics of Arial; DejaVu Sans where it is missing
    DejaVuSans,
};

// The user-interface font at a size in pixels, in `face`, else the system's
// sans-serif font.
QFont uiFont(int pixelSize, bool bold = false, FontFace face = FontFace::LiberationSans);

// The window's default font: 11 pixels, regular.
inline QFont defaultFont() {
    return uiFont(11);
}
// The big bold font of the string numbers, the messages and the mode button.
inline QFont bigBoldFont() {
    return uiFont(16, true);
}

// Sets the colour in which a control draws its text.
void setTextColour(QWidget* widget, const QColor& colour);
// The big bold font in red (#FF0000) of the string numbers and of the lookup's
// messages.
void setBigRed(QWidget* widget);

// A picture carried by the program (":/res/..."); a picture that cannot be
// read leaves the control without it rather than the window unbuilt.
QImage builtInPicture(const QString& qrcPath);

}  // namespace ladoris
