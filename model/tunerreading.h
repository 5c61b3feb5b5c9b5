#pragma once
// What the tuner's listening strip shows for a steady pitch it hears: the
// nearest note, how far off it is, and which string of the data folder's
// tuning it belongs to, in the strip's words. The detector and the note
// arithmetic are the engine's (sound/pitch.h, theory/tuning.h); this is their
// wording. No Qt.
#include <string>

#include "theory/tuning.h"

namespace ladoris {

struct TunerReading {
    std::string note;       // the nearest note and its octave: "E2", "A#2"
    double cents = 0;       // the pitch against that note, -50 up to 50
    std::string centsText;  // centsText(cents)
    // The string of the tuning whose open pitch is nearest to the pitch heard,
    // cents included (nearestString), 1..6, and the pitch heard against that
    // open pitch, in cents.
    int string = 0;
    double stringCents = 0;
    // "6 струна (E2)": that string and its open pitch; and when the pitch heard
    // lies more than kNearString from it, as it is shown, the distance too:
    // "6 струна (D2): +200,0".
    std::string stringText;
    // For screen readers: "E2, 6 струна, минус 12 центов", and the distance
    // to a string as far: "E2, 6 струна, 0 центов, от D2 плюс 200 центов".
    std::string spoken;
};

// A string the pitch heard lies within this many cents of is named alone.
inline constexpr double kNearString = 50.0;

// The reading of `frequency` hertz with A4 at `a4` hertz, in `tuning`. Throws
// std::invalid_argument unless both are positive and finite.
TunerReading tunerReading(double frequency, double a4, const OpenPitch& tuning);

// Cents as the strip writes them: a sign, one decimal and a decimal comma,
// "+3,4", "-12,0"; what rounds to nothing is "0,0", without a sign.
std::string centsText(double cents);

// Cents in words, to the whole cent: "минус 12 центов", "плюс 1 цент",
// "плюс 3 цента", "0 центов".
std::string spokenCents(double cents);

}  // namespace ladoris
