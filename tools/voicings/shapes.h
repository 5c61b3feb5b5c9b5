#pragma once
// The shapes behind the library: the chords as sets of pitch classes, and one
// walk over every fingering of a tuning that the broad model admits, with what
// the ranking (voicings.cpp) asks of each. Used by the generator alone.
//
// The broad model (every fingering of the library)
// ------------------------------------------------
// A fingering belongs to a chord when
//  - three or more strings sound, and any chord tone may be the lowest (inversions);
//  - every tone of the chord sounds and no other pitch class does. The perfect
//    fifth may be left out of chords of four or five tones; a fingering without
//    its fifth has the root in the bass (so that an A minor shape is not also
//    offered as a C6 without its fifth);
//  - the fretted (non-open) notes lie within five frets: highest minus lowest
//    fret at most 4, frets 0 to 15. Open strings may sound in any position;
//  - it needs at most four fingers. Every fretted string takes a finger of its
//    own, except where a finger lies flat across strings (a barre): the notes of
//    the barre's fret under it take that one finger. Two barres may be laid:
//     - the index finger across a run of strings at the lowest fretted fret. All
//       strings between its ends sound at that fret or higher, or are damped
//       (below). A note of its fret beyond its bass end would need another
//       finger behind the index, so such a barre does not count;
//     - one other finger, mostly the ring or the little finger with its end
//       joint bent back, across two or more adjacent strings at one higher fret:
//       the C6 "05 05 05 05 03 99", the half-diminished "03 03 03 02 01 00" (Em7-5)
//       or the 9 shape "03 03 03 02 03 03". All strings between its ends are
//       fretted at that fret or higher; none is open, muted or lower, as the
//       finger would stop it at its own fret. The finger lies from its tip, at
//       the bass end, back towards the palm over the treble strings, so it need
//       not reach string 1, but every string beyond its treble end is muted (the
//       finger damps it) or fretted above the barre (the finger touches it only
//       on the nut's side of where it is stopped); a string there meant to ring
//       open or at a lower fret would be stopped or damped. Beyond its bass end
//       nothing of the finger lies: strings there may ring open (string 6 of
//       Em7-5 above), and a note of the barre's own fret there takes a finger of
//       its own, as string 6 of the Cm6 "08 08 08 07 99 08" takes the middle
//       finger behind the ring finger's barre.
//  - a string that is not played may lie anywhere between sounding strings
//    where no barre lies across it. Under the index's barre it is damped: a
//    single string not played, between two fretted strings, whose bass-side
//    neighbour (the string numbered one higher) is fretted above the barre's
//    fret. The finger that stops that neighbour reaches it over the treble
//    strings, so its underside, just behind the tip, lies against the string
//    beside it; leaned a little, it touches that string on the bridge's side of
//    the barre and stops it from sounding. So in the A6 "05 07 06 99 07 05" the
//    index lies across fret 5 and the finger on string 5 at fret 7 damps string
//    4. Nothing else damps under a barre: the treble-side neighbour's finger
//    would have to bend its tip back against the string; an open neighbour has
//    no finger on it, and a neighbour at the barre's own fret is held by the
//    flat index itself, which would stop the muted string at that fret too
//    rather than damp it; and two strings side by side are more than the side
//    of one finger covers. The other finger's barre never lies across a string
//    that is not played, and the ranking model's hand (voicings.cpp) lays no
//    barre across one.
#include <array>
#include <vector>

#include "tools/voicings/voicings.h"

namespace ladoris::voicings {

inline constexpr int kMinStrings = 3;
inline constexpr int kMaxFingers = 4;
inline constexpr int kRoots = 12;
inline constexpr int kChords = kRoots * kChordTypes;

using Mask = unsigned;  // a set of pitch classes, bit pc for pitch class pc

inline bool sounds(int fret) {
    return fret != kMuted;
}
inline bool fretted(int fret) {
    return fret != kMuted && fret > 0;
}
inline Mask bit(int pitchClass) {
    return 1u << pitchClass;
}

// The pitch classes of a chord; `fifth` is its perfect fifth where the broad
// model may leave it out, else 0.
struct Chord {
    int root = 0;
    int toneCount = 0;
    Mask tones = 0;
    Mask fifth = 0;
};

// Every chord, at index root * kChordTypes + type (root 0 = C .. 11).
std::array<Chord, kChords> makeChords();

// A fingering the hand can play, with what the ranking asks of it.
struct Shape {
    Frets frets{};
    Mask sounded = 0;
    int bassPitchClass = 0;
    int soundingCount = 0;
    int innerMutes = 0;
    int minFret = 0;  // lowest fretted fret, 0 when none
    int maxFret = 0;
    int fingers = 0;            // with the broad model's hand
    int indexBarreFingers = 0;  // with the ranking model's hand
    bool hasOpen = false;
};

// Every fingering of the broad model, as indexes into `shapes`, by chord.
struct Enumeration {
    std::vector<Shape> shapes;
    std::array<std::vector<int>, kChords> byChord;
};

// One walk over all fingerings of the tuning, string 1 first; a string's note
// is only tried while the pitch classes so far still fit some chord.
Enumeration enumerate(const Tuning& openPitch, const std::array<Chord, kChords>& chords);

}  // namespace ladoris::voicings
