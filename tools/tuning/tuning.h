#pragma once
// The tunings that ship beside the standard data set, and a tuning read from
// what a user types: six pitches (theory/tuning.h) or a preset's name.
#include <string>
#include <string_view>
#include <vector>

#include "theory/tuning.h"

namespace ladoris::tuning {

using ladoris::kHighestPitch;
using ladoris::kLowestPitch;
using ladoris::kStandardTuning;
using ladoris::OpenPitch;
using ladoris::parsePitch;
using ladoris::TuningError;

struct Preset {
    const char* folder;     // short name: the data folder's name and the name to type
    const char* name;       // English menu name
    const char* menuName;   // Russian menu name, UTF-8
    const char* shortName;  // in the window's title ("Ладорис — Drop D"), UTF-8
    OpenPitch openPitch;    // string 1 first
};

// The shipped tunings, standard first. Standard's data is the main data
// folder itself; every other preset has a folder of its own beside it.
const std::vector<Preset>& presets();
const Preset& standardPreset();

// The preset whose folder is `name`, read with blanks for hyphens and without
// regard to letter case ("drop-d", "Drop D", "DADGAD"); nullptr when none is.
const Preset* findPreset(std::string_view name);

// A preset name or six pitches, string 6 first. Throws TuningError when the
// text is neither: not six pitches, a note it cannot read, or a string below C1
// or above C6.
OpenPitch parseTuning(std::string_view text);

}  // namespace ladoris::tuning
