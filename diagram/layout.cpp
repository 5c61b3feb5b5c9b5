// Where each part of a chord box goes on its drawing.
#include "diagram/layout.h"

#include <algorithm>

#include "model/mainwindowmodel.h"

namespace ladoris {

namespace {

constexpr double kWidth = 300;
constexpr double kStringPitch = 40;
constexpr double kFretPitch = 46;
constexpr double kGridTop = 110;  // the top fret line's middle
constexpr double kBottomMargin = 20;
constexpr double kLine = 2;
constexpr double kNutHeight = 10;
constexpr double kDotRadius = 14;
constexpr double kMarkY = 86;
constexpr double kSideMargin = 70;  // beside the box, on the numeral's side

}  // namespace

// Every coordinate is derived from the constants above, so the box's geometry is changed there
// rather than per element.
DiagramDrawing layoutDiagram(const ChordDiagram& d) {
    DiagramDrawing g;
    g.width = kWidth;
    // Five frets shown give 110 + 46 * 5 + 20 = 360.
    g.height = kGridTop + kFretPitch * d.fretsShown + kBottomMargin;

    const bool right = d.hand == Hand::Right;
    // A right-handed box starts 70 units from the left edge; the mirrored box ends 70 units from
    // the right edge, at 300 - 70 - 200 = 30, leaving the margin on the numeral's side.
    const double left = right ? kSideMargin : kWidth - kSideMargin - 5 * kStringPitch;
    const double middle = left + 2.5 * kStringPitch;
    // d.column decides the order of the strings across the box, which is how the mirrored box is
    // drawn; column 0 lies on the left edge.
    const auto x = [&](int string) { return left + kStringPitch * d.column(string); };
    const auto fretMiddle = [&](int fret) {
        // The middle of a fret's row, half a pitch below its upper line: the base fret's middle is
        // at 110 + 23 = 133.
        return kGridTop + kFretPitch * (fret - d.baseFret) + kFretPitch / 2;
    };
    const double bottom = kGridTop + kFretPitch * d.fretsShown;

    g.texts.push_back({"name", middle, 42, 32, true, TextAnchor::Middle, d.name});
    if (!d.caption.empty()) {
        g.texts.push_back({"caption", middle, 66, 15, false, TextAnchor::Middle, d.caption});
    }

    for (int string = 6; string >= 1; --string) {
        g.lines.push_back(
            {"string-" + std::to_string(string), x(string), kGridTop, x(string), bottom, kLine});
    }
    // Half a line width past each outer string, so the fret lines cover the ends of the string
    // strokes.
    const double gridLeft = left - kLine / 2;
    const double gridRight = left + 5 * kStringPitch + kLine / 2;
    for (int i = 0; i <= d.fretsShown; ++i) {
        const double y = kGridTop + kFretPitch * i;
        g.lines.push_back({"fret-" + std::to_string(i), gridLeft, y, gridRight, y, kLine});
    }
    if (d.nut()) {
        // The nut's bottom lies on the lower edge of the top fret line, and the nut rises 10 units
        // above it.
        g.rects.push_back({"nut", gridLeft, kGridTop + kLine / 2 - kNutHeight, gridRight - gridLeft,
                           kNutHeight, 0});
    } else {
        // clear of a dot or barre on the outer string
        const double numeralX = right ? left - kDotRadius - 4 : gridRight + kDotRadius + 3;
        // A baseline 7 units below the fret's middle roughly centres the 20-unit numeral on the
        // first fret shown.
        g.texts.push_back({"position", numeralX, fretMiddle(d.baseFret) + 7, 20, false,
                           right ? TextAnchor::End : TextAnchor::Start, romanNumeral(d.baseFret)});
    }

    if (d.barre) {
        const double a = x(d.barre->lowString);
        const double b = x(d.barre->highString);
        // Uses min and max because in the mirrored box the low string may lie right of the high
        // string; the radius of 14 rounds the bar into a capsule as wide as a dot.
        const double from = std::min(a, b) - kDotRadius;
        g.rects.push_back({"barre", from, fretMiddle(d.barre->fret) - kDotRadius,
                           std::max(a, b) + kDotRadius - from, 2 * kDotRadius, kDotRadius});
    }
    for (const DiagramDot& dot : d.dots) {
        g.circles.push_back({"dot-" + std::to_string(dot.string), x(dot.string),
                             fretMiddle(dot.fret), kDotRadius, true, 0});
    }
    for (const int string : d.opens) {
        g.circles.push_back({"open-" + std::to_string(string), x(string), kMarkY, 8, false, kLine});
    }
    for (const int string : d.mutes) {
        g.crosses.push_back({"mute-" + std::to_string(string), x(string), kMarkY, 7, kLine});
    }
    return g;
}

}  // namespace ladoris
