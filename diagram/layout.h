#pragma once
// A chord box placed on a drawing, in units of the drawing: what the SVG
// writes and what the painter of the picture and the sheet paints, so that
// every form of a diagram draws the same box.
//
// The drawing is 300 units wide and 130 + 46 units per fret shown high (360
// for five frets): the chord's name (bold, 32 units) and the caption (15
// units) at the top, the "x" and "o" marks, then the box: six strings 40 units
// apart, frets 46 apart, dots of radius 14 in the middle of their fret. String
// and fret lines are 2 units wide on whole units, the nut a bar 10 units high,
// so every straight edge falls on a whole pixel at one pixel per unit and at
// two. The position's numeral (Roman, 20 units) stands beside the first fret,
// left of the box, or right of it in the mirrored box of a left-handed player.
//
// Every element has an id: "name", "caption", "position", "nut", "barre",
// "string-N" (string N's line), "fret-I" (the line below the I-th fret shown;
// "fret-0" the top line, under the nut when there is one), "dot-N", "open-N",
// "mute-N".
#include <string>
#include <vector>

#include "diagram/chorddiagram.h"

namespace ladoris {

struct DrawnLine {
    std::string id;
    double x1, y1, x2, y2, width;
};
struct DrawnRect {  // filled
    std::string id;
    double x, y, width, height, radius;
};
struct DrawnCircle {
    std::string id;
    double cx, cy, r;
    bool filled;  // a dot; else a ring of lineWidth
    double lineWidth;
};
struct DrawnCross {  // the "x" of a string not played: two strokes of lineWidth
    std::string id;
    double cx, cy, half, lineWidth;
};
enum class TextAnchor { Start, Middle, End };
struct DrawnText {
    std::string id;
    double x, y;  // y is the baseline
    int size;
    bool bold;
    TextAnchor anchor;
    std::string text;  // UTF-8
};

struct DiagramDrawing {
    double width = 0;
    double height = 0;
    std::vector<DrawnLine> lines;
    std::vector<DrawnRect> rects;
    std::vector<DrawnCircle> circles;
    std::vector<DrawnCross> crosses;
    std::vector<DrawnText> texts;
};

// The font family the texts are drawn in, and the generic family after it.
inline constexpr const char* kDiagramFont = "Liberation Sans";

DiagramDrawing layoutDiagram(const ChordDiagram& diagram);

}  // namespace ladoris
