#pragma once
// The voicing generator behind the shipped fingering library: for every root
// and chord type it lists the playable fingerings in a given tuning (standard
// unless told otherwise), the ranked ten first and then every other one, and
// writes them in the fingering file format (Windows-1251, CR LF line ends).
// The chord types, their names and tones, are the ones of theory/theory.h.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "theory/theory.h"
#include "tools/tuning/tuning.h"

namespace ladoris::voicings {

inline constexpr int kStrings = 6;
inline constexpr int kMaxFret = 15;      // the fretboard picture ends after fret 15
inline constexpr int kMuted = 99;        // "99": the string is not played
inline constexpr int kMaxPerChord = 10;  // the ranked ten, and at most this many per block
inline constexpr int kChordTypes = kChordTypeCount;

// A tuning: the open strings' pitches as MIDI note numbers, string 1 (the
// highest) first.
using Tuning = tuning::OpenPitch;
using tuning::kStandardTuning;

// One fingering: the fret of every string, string 1 first; 0 open, kMuted not played.
using Frets = std::array<int, kStrings>;

// The fingerings of one chord, no fingering twice.
struct ChordFingerings {
    std::vector<Frets> ranked;  // the ranking model's best, at most kMaxPerChord
    std::vector<Frets> others;  // every other fingering of the broad model, best first
};

// Every chord of a tuning, at index root * kChordTypes + type (root 0 = C .. 11).
// A pitch outside the MIDI range 0..127 raises ladoris::Error.
std::vector<ChordFingerings> library(const Tuning& openPitch = kStandardTuning);

// The ranked fingerings of one chord (empty for a root or type out of range).
// Builds the whole library: call library() for more than one chord.
std::vector<Frets> voicingsFor(int root, int type, const Tuning& openPitch = kStandardTuning);

// "ff ff ff ff ff ff", string 1 first.
std::string formatLine(const Frets& frets);

// The whole fingering file of a root (0 = C .. 11), Windows-1251 bytes with CR LF.
// Each chord type is one block of the ranked fingerings, then blocks of at most
// kMaxPerChord of the others under the same header, each after a lone "*" line
// so that the lookup takes it too; a lone "*" line ends the file.
std::string fingeringFile(int root, const Tuning& openPitch = kStandardTuning);

// Writes the thirteen files C.apl .. A#.apl, H.apl and B.apl into dir.
void writeLibrary(const std::filesystem::path& dir, const Tuning& openPitch = kStandardTuning);

}  // namespace ladoris::voicings
