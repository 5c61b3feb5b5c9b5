#pragma once

#include "tools/art/image.h"
#include "tools/tuning/tuning.h"

namespace ladoris::art {

// Marks laid over the fretboard.
Image fingerMark();  // 18 x 18, a red arrow pointing down on a raised tile
Image muteMark();    // 16 x 16, a no-entry sign

// Button glyphs of the main window. Two-image glyphs hold the enabled image on
// the left and the disabled one on the right.
Image glyphExit();   // 16 x 16
Image glyphPrev();   // 32 x 16
Image glyphNext();   // 32 x 16
Image glyphTuner();  // 32 x 16
Image glyphAbout();  // 16 x 16

Image iconMain16();   // window icon
Image iconApp32();    // application icon
Image iconTuner32();  // tuner window icon

// About window.
Image glyphClose18();  // 36 x 18
Image aboutGuitar();   // 460 x 185, true colour

// Tuner buttons, 64 x 32 each.
Image tunerPlay();
Image tunerStop();
Image tunerClose();

// Fretboard pictures, 585 x 129: the bare board, and the board with the
// letter name of the note at every string and fret of a tuning; `b` names
// note 11 ("H" in the European naming, "B" in the American one).
inline constexpr int kBoardWidth = 585;
inline constexpr int kBoardHeight = 129;
Image fretboard();
Image noteRuler(const tuning::OpenPitch& openPitch, char b);

// Board geometry in picture coordinates (the picture's top-left corner lies at
// (0, 136) in the main window).
int stringRow(int string);       // top row of string 1..6
int fretWireColumn(int fret);    // middle column of fret wire 0 (the nut) .. 15
int fretCentreColumn(int fret);  // middle of the space of fret 0 (open) .. 15

}  // namespace ladoris::art
