#pragma once
// A chord box as an SVG 1.1 document, UTF-8, written as text: plain
// presentation attributes (no style sheets), the texts as <text> elements in
// Liberation Sans with sans-serif after it, on a white background, 300 units
// wide (diagram/layout.h), so that browsers and the usual renderers show it
// alike. The chord's name is also the document's <title>. Each element carries
// its id from the layout.
#include <string>

#include "diagram/chorddiagram.h"

namespace ladoris {

std::string diagramSvg(const ChordDiagram& diagram);

}  // namespace ladoris
