#pragma once
// Guitar tunings: the open strings' pitches, read from text, and the presets
// that ship beside the standard data set.
//
// A tuning is written as six pitches, string 6 (the lowest) first, in
// scientific pitch notation: a letter A-G (H is taken as B), an optional sharp
// "#" or flat "b", and an octave number, C4 being middle C and A4 440 Hz:
// "D2 A2 D3 G3 B3 E4", "Eb2 Ab2 Db3 Gb3 Bb3 Eb4", "C#3". Pitches are separated
// by blanks or commas; letters may be small. "Cb4" is B3 and "B#3" is C4, as the
// notation defines them. Every string must lie from C1 to C6.
//
// Everywhere else a tuning is held as MIDI note numbers, string 1 (the highest)
// first, the order of the fingering lines.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ladoris::tuning {

using OpenPitch = std::array<int, 6>;

// E4 B3 G3 D3 A2 E2.
inline constexpr OpenPitch kStandardTuning = {64, 59, 55, 50, 45, 40};

inline constexpr int kLowestPitch = 24;   // C1
inline constexpr int kHighestPitch = 84;  // C6

struct Preset {
    const char* folder;    // short name: the data folder's name and the name to type
    const char* name;      // English menu name
    const char* menuName;  // Russian menu name, UTF-8
    OpenPitch openPitch;   // string 1 first
};

// The shipped tunings, standard first. Standard's data is the main data
// folder itself; every other preset has a folder of its own beside it.
const std::vector<Preset>& presets();
const Preset& standardPreset();

// The preset whose folder is `name`, read with blanks for hyphens and without
// regard to letter case ("drop-d", "Drop D", "DADGAD"); nullptr when none is.
const Preset* findPreset(std::string_view name);

// Text that is not a tuning; what() is one line saying what is wrong.
class TuningError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A preset name or six pitches, string 6 first. Throws TuningError when the
// text is neither: not six pitches, a note it cannot read, or a string below C1
// or above C6.
OpenPitch parseTuning(std::string_view text);

// One pitch of the notation above as a MIDI number; throws TuningError.
int parsePitch(std::string_view text);

}  // namespace ladoris::tuning
