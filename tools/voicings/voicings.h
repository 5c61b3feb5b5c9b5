#pragma once
// The voicing generator behind the shipped fingering library: for a root and a
// chord type it lists playable fingerings in a given tuning (standard unless
// told otherwise), best first, and writes them in the fingering file format
// (Windows-1251, CR LF line ends).
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace ladoris::voicings {

inline constexpr int kStrings = 6;
inline constexpr int kMaxFret = 15;  // the fretboard picture ends after fret 15
inline constexpr int kMuted = 99;    // "99": the string is not played
inline constexpr int kMaxPerChord = 10;
inline constexpr int kChordTypes = 19;

// A tuning: the open strings' pitches as MIDI note numbers, string 1 (the
// highest) first.
using Tuning = std::array<int, kStrings>;
// E4 B3 G3 D3 A2 E2.
inline constexpr Tuning kStandardTuning = {64, 59, 55, 50, 45, 40};

// One fingering: the fret of every string, string 1 first; 0 open, kMuted not played.
using Frets = std::array<int, kStrings>;

struct ChordType {
    const char* name;            // header text after "*", UTF-8
    std::vector<int> semitones;  // above the root, in the chord list's order
};

// The 19 chord types in list order.
const std::array<ChordType, kChordTypes>& chordTypes();

// Ranked fingerings of the chord, at most kMaxPerChord.
std::vector<Frets> voicingsFor(int root, int type, const Tuning& openPitch = kStandardTuning);

// "ff ff ff ff ff ff", string 1 first.
std::string formatLine(const Frets& frets);

// The whole fingering file of a root (0 = C .. 11), Windows-1251 bytes with CR LF.
std::string fingeringFile(int root, const Tuning& openPitch = kStandardTuning);

// Writes the thirteen files C.apl .. A#.apl, H.apl and B.apl into dir.
void writeLibrary(const std::filesystem::path& dir, const Tuning& openPitch = kStandardTuning);

}  // namespace ladoris::voicings
