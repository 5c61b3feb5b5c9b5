// Note names, chord types, chord tones and the chord summary line.
// Plain data and functions over the standard library only; no GUI types.
// All texts are UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ladoris {

inline constexpr int kNoteCount = 12;
inline constexpr int kChordTypeCount = 19;

// The naming mode decides how the twelfth note (B natural) is written.
enum class NamingMode { Europe, Usa };

struct NamingModeValues {
    std::string_view caption;     // the mode's name: "ЕВРОПА" / "США"
    std::string_view letter11;    // NoteLetters entry 11: "H" / "B"
    std::string_view rootItem10;  // root name 10: "A# (B)" / "A# (Bb)"
    std::string_view rootItem11;  // root name 11: "H" / "B"
    std::string_view ruler;       // file of the mode's note ruler: "t_europa.bmp" / "t_usa.bmp"
};

const NamingModeValues& namingModeValues(NamingMode mode);

// Letter names of the notes 0..11, black keys as sharps; entry 11, B natural,
// is written as the naming mode says.
using NoteLetterTable = std::array<std::string, kNoteCount>;
NoteLetterTable noteLetters(NamingMode mode);
// Syllable names of the notes 0..11; the same in both naming modes.
extern const std::array<std::string_view, kNoteCount> NoteSolfege;
// Descriptions of the chord types 0..18; each begins with a blank and ends with ": ".
extern const std::array<std::string_view, kChordTypeCount> ChordTitles;
// Names of the chord types 0..18: "мажор", "m", "7", ...
extern const std::array<std::string_view, kChordTypeCount> ChordTypeItems;

// Names of the roots 0..11: "C", "C# (Db)", ..., "A# (B)", "H" (Europe) or
// ..., "A# (Bb)", "B" (USA).
std::array<std::string_view, kNoteCount> rootItems(NamingMode mode);

// Tones of chord type 0..18 on root 0..11 in output order: root, third, fifth,
// seventh, ninth, less the ones the chord does not use. Empty when the type
// (or the root) is out of range.
std::vector<int> chordTones(int root, int type);

// " " + syllable names joined by "," + " (" + the names in `letters` joined by
// "," + ")"; " " (one blank) when the type (or the root) is out of range.
std::string chordNotesText(int root, int type, const NoteLetterTable& letters);

// The first two characters of a root name, or the whole text when it is shorter.
std::string_view rootHead(std::string_view rootText);
// The text between the first "(" and the first ")"; nullopt when there is no "(".
// Empty when ")" is missing or comes before "(".
std::optional<std::string> flatName(std::string_view rootText);
// The summary line: the chord's symbol, " - ", the title of the type and the
// chord's notes. A type outside 0..18 is joined like types 1..18 with an empty title.
std::string summaryLine(std::string_view rootText, std::string_view typeText, int type,
                        std::string_view chordNotes);

// Number of characters (code points) in a UTF-8 text.
size_t utf8Length(std::string_view text);

}  // namespace ladoris
