#pragma once
// The fonts the program draws with are Liberation Sans and DejaVu Sans, regular
// and bold. Before the GUI starts, the font library is given just those four
// faces, grey antialiasing and no hinting, then the user's own fontconfig file
// (whose settings win), instead of every font and rule of the system: that is
// most of the font start-up time and memory. Without hinting the glyphs need no
// hinting programs run, and the advances are the same as with Debian's slight
// hinting, so every text keeps its size. It is left alone when FONTCONFIG_FILE
// or FONTCONFIG_PATH is set, or when a face is not where Debian installs it.
namespace ladoris {

// Returns whether the program's own font set-up is in use.
bool useProgramFonts();

}  // namespace ladoris
