// The chord namer: every sound name of the notes a shape sounds, best first.
//
// The namer is given the pitches that sound (MIDI numbers, in any order; the
// lowest is the bass) and answers with every reading of them as a chord,
// ranked: "C/E", then whatever else the notes can be called. It knows the
// program's 19 chord types, written as the chord-type list writes them ("m",
// "sus7", "m7-5", a major chord by its root alone), and the common names
// beyond them (5, sus2, add9, 6/9, maj9, 13, 7#9 ...). How the readings are
// found and ranked is told at the top of chordnames.cpp and in
// docs/chord-names.md.
//
// Names follow the naming mode: black keys as sharps, B natural "H" in Europe
// mode and "B" in USA mode, also after the slash ("G/H"). Syllable names are
// those of NoteSolfege.
//
// Edge cases:
//  - fewer than two distinct pitch classes (nothing, one note, octaves or
//    unisons of one note) give no reading;
//  - two or more pitch classes may still give none, when no chord the namer
//    knows holds them (a tritone alone, a cluster of semitones);
//  - doubled notes count once; the order of the pitches does not matter.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "theory/theory.h"
#include "theory/tuning.h"

namespace ladoris {

struct ChordReading {
    int root = 0;                // pitch class 0..11
    int bass = 0;                // pitch class of the lowest pitch sounding
    std::string symbol;          // "C/E", "Cadd9", "G7(no5)", "Hm" (Europe) / "Bm" (USA)
    std::string syllableSymbol;  // the same in syllable names: "До/Ми", "Доadd9", "Соль7(no5)"
    // The pitch classes sounding, from the bass upward, each once.
    std::vector<int> notes;
};

// Every reading of the pitches sounding, best first; none for fewer than two
// distinct pitch classes.
std::vector<ChordReading> nameChord(std::span<const int> pitches, NamingMode mode);

// The readings of six frets, string 1 first (kOpenString, kMutedString for a
// string not played, else the fret), on a guitar in `tuning` with a capo at
// fret `capo` (0 for none): a string sounds at its open pitch + capo + fret.
std::vector<ChordReading> nameFrets(const std::array<int, 6>& frets, const OpenPitch& tuning,
                                    int capo, NamingMode mode);

// A reading as one row of a list: the symbol, two blanks, the syllable
// symbol, ": " and the notes in syllable names joined by ", ":
// "C/E  До/Ми: Ми, Соль, До".
std::string readingRow(const ChordReading& reading);

}  // namespace ladoris
