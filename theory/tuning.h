// A guitar's tuning: the pitches of its six open strings.
//
// Pitches are MIDI note numbers (C4 = 60, A4 = 69), and a tuning lists them
// string 1 (the highest, drawn at the top) first, the order of the fingering
// lines. In text, a pitch is written in scientific pitch notation: a letter
// A-G (H is taken as B), an optional sharp "#" or flat "b", and an octave
// number: "E2", "C#3", "Eb2". "Cb4" is B3 and "B#3" is C4, as the notation
// defines them. A tuning is written as six pitches, string 6 (the lowest)
// first, separated by blanks or commas: "E2 A2 D3 G3 B3 E4".
//
// Every data folder names its tuning in the text file kTuningFileName, one
// line in that form; a folder without it is in standard tuning.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ladoris {

using OpenPitch = std::array<int, 6>;

// A string's fret in a fingering, string 1 first as the tunings are: 0 open,
// 99 not played, anything else the fret.
inline constexpr int kOpenString = 0;
inline constexpr int kMutedString = 99;

// E4 B3 G3 D3 A2 E2, string 1 first.
inline constexpr OpenPitch kStandardTuning = {64, 59, 55, 50, 45, 40};

inline constexpr int kLowestPitch = 24;   // C1
inline constexpr int kHighestPitch = 84;  // C6

// The file in a data folder that names its tuning.
inline constexpr std::string_view kTuningFileName = "tuning.txt";

// Text that is not a pitch or a tuning; what() is one line saying what is wrong.
class TuningError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One pitch in scientific pitch notation as a MIDI number; throws TuningError.
int parsePitch(std::string_view text);

// The words of a tuning's text: what lies between commas and white space of
// any kind (blanks, tabs, line ends, form feeds, vertical tabs, and in UTF-8
// the no-break, typographic and ideographic spaces: U+0085, U+00A0, U+1680,
// U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
std::vector<std::string> tuningWords(std::string_view text);

// A word as a message quotes it, so that what the user cannot see is written
// out and nothing cuts the message short:
// - an ASCII control character as in C: \0, \t, \n, \v, \f, \r, the others
//   and DEL as \x1B, \x7F; a backslash as \\;
// - a byte that is not part of UTF-8 as \xFF;
// - a character that shows as nothing or as a blank (C1 controls, every space
//   but the blank, joiners, direction marks, the byte order mark, variation
//   selectors and the like) as U+ and its code in hexadecimal: U+00A0, U+200B,
//   U+FEFF.
// Every other character is kept as it is: visibleText("E2\xC2\xA0") is "E2U+00A0".
std::string visibleText(std::string_view text);

// Six pitches, string 6 first, as a tuning (string 1 first). Throws TuningError
// when the text is not six pitches, holds a note it cannot read, or puts a
// string below C1 or above C6.
OpenPitch parsePitches(std::string_view text);

// The pitch in scientific pitch notation, black keys as sharps: 40 -> "E2",
// 58 -> "A#3", 59 -> "B3".
std::string pitchName(int pitch);

// The tuning as it is written: six pitches, string 6 first, one blank apart.
std::string formatPitches(const OpenPitch& openPitch);

// The reference pitch of A4, in hertz, unless the user sets another.
inline constexpr double kDefaultA4 = 440.0;

// The A4 a data folder's reference tones "1.wav" to "6.wav" are made at
// (tools/art); the tuner plays them at the user's A4 over this.
inline constexpr double kTonesA4 = kDefaultA4;

// A tuning's name and a capo as the program writes them together: the name,
// then "каподастр k" for a capo at fret k, joined by ", " ("Drop D, каподастр
// 2", "каподастр 2", "Drop D"); empty for neither.
std::string tuningWithCapo(std::string_view tuningName, int capo);

// The frequency of a pitch in equal temperament, with A4 at `a4` hertz.
double pitchFrequency(double pitch, double a4 = kDefaultA4);

// The equal-tempered pitch nearest to a frequency and how far the frequency
// lies from it.
struct NoteReading {
    int pitch;     // MIDI number
    double cents;  // -50 (included) to +50 (excluded)
};

// Throws std::invalid_argument unless `frequency` and `a4` are positive and finite.
NoteReading nearestNote(double frequency, double a4 = kDefaultA4);

// The string (1..6) of `tuning` whose open pitch is nearest to `pitch`, a
// fractional MIDI number (a reading's pitch + cents / 100); between two strings equally near, the
// higher-numbered one (the lower string). Throws std::invalid_argument unless `pitch` is finite.
int nearestString(const OpenPitch& tuning, double pitch);

}  // namespace ladoris
