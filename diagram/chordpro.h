#pragma once
// The ChordPro 6 line that defines a chord box for a songbook:
//   {define: C base-fret 1 frets x 3 2 0 1 0}
// The frets run from the lowest string to the highest whichever hand the box
// is drawn for; "x" a string not played, "0" an open one, a fretted string's
// fret counted from the base fret (base-fret 5 writes fret 5 as 1, fret 7 as 3).
// The base fret is the box's own, so the songbook prints the box as ours does.
#include <string>

#include "diagram/chorddiagram.h"

namespace ladoris {

std::string chordProDefine(const ChordDiagram& diagram);

}  // namespace ladoris
