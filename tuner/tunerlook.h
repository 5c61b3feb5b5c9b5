#pragma once
// The tuner window's fonts.
#include <QFont>

#include "platform/widgets/look.h"

// MS Sans Serif is not found on every system; a sans-serif face with Cyrillic at
// the same pixel size stands in for it. The listening strip's readings use the
// same face, larger.
inline QFont tunerFont(bool bold, int pixelSize = 11) {
    return ladoris::uiFont(pixelSize, bold, ladoris::FontFace::DejaVuSans);
}
