#pragma once
// How many fingers of the fretting hand a fingering needs. The model in plain
// words, with the musical reasons, is at the top of shapes.h; in short:
//
//  - every fretted string takes a finger of its own, open and muted strings none;
//  - the index finger may lie flat across strings at the lowest fretted fret
//    (a barre): the strings between its ends are fretted at that fret or higher,
//    and no note of that fret lies beyond its bass end. The notes of its fret
//    under it take that one finger;
//  - with Hand::Broad, the index's barre may also lie across a string that is
//    not played when that string is damped: a single muted string between two
//    fretted ones, whose bass-side neighbour (the next higher string number) is
//    fretted above the barre's fret. The finger stopping that neighbour leans
//    against the muted string and damps it;
//  - with Hand::Broad, one other finger may also lie across two or more
//    adjacent strings at one fret above the lowest: the strings between its ends
//    are fretted at that fret or higher (none open, muted or lower), and every
//    string beyond its treble end (towards string 1) is muted or fretted higher
//    still. Strings beyond its bass end may be anything, a note of its own fret
//    there included, as another finger frets it. The notes of its fret under it
//    take that one finger.
//
// The result is the fewest fingers over every such choice of barres; it may be
// more than four (the caller decides what a hand can play). A fingering with
// nothing fretted needs no finger. Frets are as in voicings.h: 0 open, kMuted
// not played, any other value the fret; values are not checked.
#include "tools/voicings/voicings.h"

namespace ladoris::voicings {

enum class Hand {
    Ranking,  // the ranking model's hand: the index's barre over fretted strings alone
    Broad,    // the broad model's: the index's barre, also across a damped string, and one more
};

int fingersNeeded(const Frets& frets, Hand hand);

}  // namespace ladoris::voicings
