#include "tools/voicings/hand.h"

#include <algorithm>

namespace ladoris::voicings {

namespace {

bool fretted(int fret) {
    return fret != kMuted && fret > 0;
}

int at(const Frets& f, int s) {
    return f[static_cast<size_t>(s)];
}

// True when the broad hand's index barre may lie across string s although it
// is not played: a single string between two fretted ones whose bass-side
// neighbour (string s + 1) is fretted above the barre, so that the finger
// stopping that neighbour leans its underside against string s and damps it on
// the bridge's side of the barre (shapes.h).
bool damped(const Frets& f, int s, int minFret) {
    return at(f, s) == kMuted && s > 0 && s + 1 < kStrings && fretted(at(f, s - 1)) &&
           fretted(at(f, s + 1)) && at(f, s + 1) > minFret;
}

// The notes of the lowest fret that the index's barre holds. The fingers take
// the fretted notes from the lowest fret up and, on one fret, from the bass
// side to the treble side, as the hand falls; so the barre lies within one run
// of adjacent fretted strings (with the broad hand, a damped string does not
// end the run), the one that holds the bassmost note of the lowest fret, since
// a note of its fret beyond its bass end would need a later finger behind the
// index.
int indexBarreNotes(const Frets& f, int minFret, Hand hand) {
    int bassmostAtMin = -1;  // highest string number pressed at the lowest fret
    for (int s = 0; s < kStrings; ++s) {
        if (at(f, s) == minFret) {
            bassmostAtMin = s;
        }
    }
    int held = 0;
    int run = 0;
    bool runHasBassmost = false;
    for (int s = 0; s <= kStrings; ++s) {
        if (s < kStrings && fretted(at(f, s))) {
            run += at(f, s) == minFret ? 1 : 0;
            runHasBassmost = runHasBassmost || s == bassmostAtMin;
        } else if (s < kStrings && hand == Hand::Broad && damped(f, s, minFret)) {
            continue;
        } else {
            if (runHasBassmost) {
                held = run;
            }
            run = 0;
            runHasBassmost = false;
        }
    }
    return held;
}

// The most notes one fret above the lowest that a second finger's barre holds.
// From string 1 towards the bass: the strings beyond its treble end are muted
// (the finger lying over them damps them) or fretted above its fret (the finger
// only touches them on the nut's side of where they are stopped); the barre
// then runs over strings fretted at its fret or higher, up to the first string
// that is open, muted or lower.
int secondBarreNotes(const Frets& f, int minFret, int maxFret) {
    int best = 0;
    for (int fret = minFret + 1; fret <= maxFret; ++fret) {
        int s = 0;
        while (s < kStrings && (at(f, s) == kMuted || at(f, s) > fret)) {
            ++s;
        }
        int held = 0;
        for (; s < kStrings && fretted(at(f, s)) && at(f, s) >= fret; ++s) {
            held += at(f, s) == fret ? 1 : 0;
        }
        best = std::max(best, held);
    }
    return best;
}

}  // namespace

int fingersNeeded(const Frets& frets, Hand hand) {
    int frettedCount = 0;
    int minFret = kMuted;
    int maxFret = 0;
    for (const int v : frets) {
        if (fretted(v)) {
            ++frettedCount;
            minFret = std::min(minFret, v);
            maxFret = std::max(maxFret, v);
        }
    }
    if (frettedCount == 0) {
        return 0;
    }
    // A barre of one note saves nothing.
    int fingers = frettedCount - std::max(0, indexBarreNotes(frets, minFret, hand) - 1);
    if (hand == Hand::Broad) {
        fingers -= std::max(0, secondBarreNotes(frets, minFret, maxFret) - 1);
    }
    return fingers;
}

}  // namespace ladoris::voicings
