#pragma once
// Checks of a complete fingering library (a folder of the thirteen .apl files)
// for a tuning, written apart from the generator on purpose: the chord types,
// the hand's rules and the enumeration of every fingering are our own here, so
// that a fault in the generator cannot hide itself. Failures are reported as
// GoogleTest failures.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace ladoris::librarycheck {

// Open-string pitches as MIDI note numbers, string 1 (the highest) first.
using OpenPitch = std::array<int, 6>;
inline constexpr OpenPitch kStandardTuning = {64, 59, 55, 50, 45, 40};
inline constexpr int kMute = 99;

// The thirteen file names without ".apl": C .. A#, then H and B (both root 11).
extern const std::array<std::string, 13> kFileNames;

struct ChordType {
    std::string header;  // Windows-1251 bytes, "*" included
    std::vector<int> semitones;
};
// The 19 chord types in list order.
extern const std::vector<ChordType> kTypes;

// The ranking model's comfortable fingerings (the first block of each chord),
// or every fingering the library holds.
enum class Model { Ranked, Broad };

// Fingers for frets (string 1 first). Both models' hands may lay the index
// across strings at the lowest fret; the broad model's may also lay it across a
// muted string that a neighbouring finger damps, and one other finger across
// two or more strings at a higher fret.
int fingersNeeded(const std::array<int, 6>& frets, Model model);

// Why a fingering line does not sound the chord on `root` playably under the
// model, or "" when it does.
std::string lineProblem(const std::string& line, int root, const ChordType& type,
                        const OpenPitch& openPitch, Model model);

// Every line the broad model admits, sorted, at index root * 19 + type.
std::vector<std::vector<std::string>> admittedLines(const OpenPitch& openPitch);

// The lines of one file: each header (a line holding "*") with the lines under it.
struct Block {
    std::string header;
    std::vector<std::string> lines;
};
// Reads a file whose lines end in CR LF.
std::vector<Block> readBlocks(const std::filesystem::path& file);

// The thirteen files are there in the format the lookup needs: CR LF, no byte
// order mark, no Ctrl-Z, H.apl equal to B.apl, the chord types' blocks in list
// order, at most 10 lines each, a lone "*" at the end.
void expectFileFormat(const std::filesystem::path& dir);
// Every chord holds exactly the fingerings the broad model admits, none twice;
// its first block keeps to the ranking model.
void expectCompleteLibrary(const OpenPitch& openPitch, const std::filesystem::path& dir);
// The program's lookup takes all of a chord's blocks, in file order, without a message.
void expectLookupTakesEveryBlock(const std::filesystem::path& dir);

}  // namespace ladoris::librarycheck
