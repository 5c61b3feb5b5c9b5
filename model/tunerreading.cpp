#include "model/tunerreading.h"

#include <cmath>
#include <cstdio>

#include "theory/tuning.h"

namespace ladoris {

std::string centsText(double cents) {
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
    const char* sign = whole == 0 ? "" : cents < 0 ? "минус " : "плюс ";
    return sign + std::to_string(whole) + " " + word;
}

TunerReading tunerReading(double frequency, double a4, const OpenPitch& tuning) {
    const NoteReading heard = nearestNote(frequency, a4);
    TunerReading r;
    r.note = pitchName(heard.pitch);
    r.cents = heard.cents;
    r.centsText = centsText(heard.cents);
    // The string is chosen from the pitch as it is shown, to a tenth of a
    // cent, so that what is shown decides a tie between two strings.
    const double shown = std::round(heard.cents * 10.0) / 10.0;
    r.string = nearestString(tuning, heard.pitch + shown / 100.0);
    const int open = tuning[static_cast<std::size_t>(r.string - 1)];
    r.stringCents = (heard.pitch - open) * 100.0 + shown;
    const std::string string = std::to_string(r.string) + " струна";
    r.stringText = string + " (" + pitchName(open) + ")";
    r.spoken = r.note + ", " + string + ", " + spokenCents(heard.cents);
    // Compared as shown, so that no distance of "+50,0" is shown.
    if (std::abs(std::round(r.stringCents * 10.0)) > kNearString * 10.0) {
        r.stringText += ": " + centsText(r.stringCents);
        r.spoken += ", от " + pitchName(open) + " " + spokenCents(r.stringCents);
    }
    return r;
}

}  // namespace ladoris
