#pragma once
// The tuner window's fonts and the pitch its recorded tones were made at.
#include <QFont>

#include "platform/widgets/look.h"

// MS Sans Serif is not found on every system; a sans-serif face with Cyrillic at
// the same pixel size stands in for it. The listening strip's readings use the
// same face, larger.
inline QFont tunerFont(bool bold, int pixelSize = 11) {
    return ladoris::uiFont(pixelSize, bold, ladoris::FontFace::DejaVuSans);
}

// The tones "1.wav" to "6.wav" are tuned to A4 = 440 Hz; another reference
// plays them at that ratio.
inline constexpr double kTonesA4 = 440.0;
