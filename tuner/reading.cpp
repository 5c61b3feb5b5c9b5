/*
 * Turns a detected frequency into the tuner strip's texts. nearestNote gives the note and its
 * cents, and nearestString gives the string of the tuning. centsText and spokenCents word the
 * cents, for the display and for screen readers.
 */
#include "tuner/reading.h"

#include <cmath>
#include <cstdio>

#include "theory/tuning.h"

namespace ladoris {

std::string centsText(double cents) {
    // Rounding to tenths comes first, so the sign and the zero test match the shown digit: -0.04
    // gives 0 and so "0,0", and -3.46 gives -35 and so "-3,5".
    const long tenths = std::lround(cents * 10);
    if (tenths == 0) {
        return "0,0";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%c%ld,%ld", tenths < 0 ? '-' : '+', std::labs(tenths) / 10,
                  std::labs(tenths) % 10);
    return text;
}

std::string spokenCents(double cents) {
    const long whole = std::lround(std::abs(cents));
    // Russian counts: 1, 21, 31 цент; 2-4, 22-24 цента; 5-20, 25-30 центов.
    const long last = whole % 10;
    const long lastTwo = whole % 100;
    const char* word = "центов";
    if (last == 1 && lastTwo != 11) {
        word = "цент";
    } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        word = "цента";
    }
    // The sign follows the rounded whole, so -0.4 cents reads "0 центов" without "минус".
    const char* sign = whole == 0 ? "" : cents < 0 ? "минус " : "плюс ";
    return sign + std::to_string(whole) + " " + word;
}

TunerReading tunerReading(double frequency, double a4, const OpenPitch& tuning) {
    const NoteReading heard = nearestNote(frequency, a4);
    TunerReading r;
    r.note = pitchName(heard.pitch);
    r.cents = heard.cents;
    r.centsText = centsText(heard.cents);
    r.string = nearestString(tuning, heard.pitch);
    r.stringText = std::to_string(r.string) + " струна (" +
                   pitchName(tuning[static_cast<std::size_t>(r.string - 1)]) + ")";
    r.spoken = r.note + ", " + std::to_string(r.string) + " струна, " + spokenCents(heard.cents);
    return r;
}

}  // namespace ladoris
