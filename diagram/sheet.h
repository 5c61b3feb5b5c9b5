#pragma once
// The chord sheet: one box per position the chord has on the neck, in the
// order of the neck, each the first fingering at its position in the list (the
// one the position keys go to). A fingering's position is its lowest fretted
// fret, 0 when no string is fretted ("открытая позиция"); a line that is not
// six numbers has none and is left out, as is one the box cannot draw (a fret
// past kDiagramMaxFret or below 0).
#include <string>
#include <string_view>
#include <vector>

#include "diagram/chorddiagram.h"

namespace ladoris {

struct SheetDiagram {
    ChordDiagram diagram;
    std::string label;  // under the box: "позиция V · 31 из 576", "открытая позиция · 1 из 3"
};

// `lines` are the chord's fingering lines as the fingering file holds them (its
// Windows-1251 bytes: only the six number fields are read, which are the same
// in any encoding); the other arguments are those of makeChordDiagram.
std::vector<SheetDiagram> chordSheet(const std::vector<std::string>& lines, std::string_view name,
                                     std::string_view tuning = {}, int capo = 0,
                                     Hand hand = Hand::Right);

}  // namespace ladoris
