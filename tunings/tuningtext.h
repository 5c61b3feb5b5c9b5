#pragma once
// A tuning as the user types it in the program, and the names a tuning is
// shown by. The messages are the program's own, in Russian.
#include <optional>
#include <string>
#include <string_view>

#include "tools/tuning/tuning.h"

namespace ladoris::tunings {

using ladoris::OpenPitch;

struct TuningText {
    std::optional<OpenPitch> openPitch;  // string 1 first; none when the text is no tuning
    std::string message;                 // then why, one line, UTF-8
};

// Reads what the user typed (UTF-8): six pitches, string 6 first, apart by
// blanks or commas ("D2 A2 D3 G3 A3 D4"), each a letter A-G (H is taken as B;
// the Cyrillic letters that look like A, B, C, E and H are taken as those), a
// sharp "#" or "♯" or a flat "b" or "♭" if any, and the octave; every string
// from C1 to C6, as tunegen takes them. Or a shipped tuning's name: its folder
// ("drop-d"), read without regard to letter case and with blanks for hyphens
// ("Drop D"), its menu name ("Строй Drop D") or its short name.
//
// The messages: an empty text asks for six pitches; words without an octave
// are an unknown tuning's name ("Нет строя «drop q»: ..."); another count of
// words says how many there were; a word that is no pitch is named ("«X2» — не
// нота: ..."), and so is a string out of range ("Струна 6: B0 ниже C1, ...").
TuningText readTuningText(std::string_view utf8);

// The shipped tuning whose open strings are these; nullptr when none is.
const tuning::Preset* shippedPreset(const OpenPitch& openPitch);

// The tuning as the window's title names it: "" for standard tuning, a shipped
// tuning's short name ("Drop D"), else its six pitches, string 6 first
// ("C2 G2 C3 G3 C4 E4").
std::string titleName(const OpenPitch& openPitch);

// What the window's title adds to the program's name: the tuning's title name
// and "каподастр k" for a capo at fret k, joined by ", " ("Drop D, каподастр
// 2", "каподастр 2", "Drop D"); empty in standard tuning without a capo.
std::string activeTuningName(const OpenPitch& openPitch, int capo);

}  // namespace ladoris::tunings
