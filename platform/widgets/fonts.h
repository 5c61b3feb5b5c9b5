#pragma once
// The fonts the program draws with are Liberation Sans and DejaVu Sans. Before
// the GUI starts, the font library is set up with just their two folders and
// the rendering settings Debian gives every program (slight hinting, grey
// antialiasing), plus the user's own fontconfig file, instead of every font
// and rule of the system: that is most of the font start-up time and memory.
// It is left alone when FONTCONFIG_FILE or FONTCONFIG_PATH is set, or when
// either font is not installed where Debian puts it.
namespace ladoris {

// Returns whether the program's own font set-up is in use.
bool useProgramFonts();

}  // namespace ladoris
