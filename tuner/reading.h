#pragma once
// What the tuner's listening strip shows for a steady pitch it hears: the
// nearest note, how far off it is, and which string of the data folder's
// tuning it belongs to, in the strip's words. The detector and the note
// arithmetic are the engine's (sound/pitch.h, theory/tuning.h); this is their wording.
// No Qt.
#include <string>

#include "theory/tuning.h"

namespace ladoris {

struct TunerReading {
    std::string note;        // the nearest note and its octave: "E2", "A#2"
    double cents = 0;        // the pitch against that note, -50 up to 50
    std::string centsText;   // centsText(cents)
    int string = 0;          // the string of the tuning the note is nearest to, 1..6
    std::string stringText;  // "6 струна (E2)": that string and its open pitch
    std::string spoken;      // for screen readers: "E2, 6 струна, минус 12 центов"
};

// The reading of `frequency` hertz with A4 at `a4` hertz, in `tuning`.
TunerReading tunerReading(double frequency, double a4, const OpenPitch& tuning);

// Cents as the strip writes them: a sign, one decimal and a decimal comma,
// "+3,4", "-12,0"; what rounds to nothing is "0,0", without a sign.
std::string centsText(double cents);

// Cents in words, to the whole cent: "минус 12 центов", "плюс 1 цент",
// "плюс 3 цента", "0 центов".
std::string spokenCents(double cents);

}  // namespace ladoris
