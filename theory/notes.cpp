// Note-name tables, chord type tables and the naming mode values.
#include "theory/theory.h"

namespace ladoris {

namespace {

// The fields follow NamingModeValues: caption, the letter for note 11, root names 10 and 11, then
// the ruler file.
constexpr NamingModeValues kEurope{"ЕВРОПА", "H", "A# (B)", "H", "t_europa.bmp"};
constexpr NamingModeValues kUsa{"США", "B", "A# (Bb)", "B", "t_usa.bmp"};

}  // namespace

// Indexed by pitch class, with 0 for До and 11 for Си.
const std::array<std::string_view, kNoteCount> NoteSolfege{
    "До", "До#", "Ре", "Ре#", "Ми", "Фа", "Фа#", "Соль", "Соль#", "Ля", "Ля#", "Си"};

const std::array<std::string_view, kChordTypeCount> ChordTitles{
    " мажорное трезвучие: ",
    " минорное трезвучие: ",
    " малый мажорный септаккорд: ",
    " увеличенное трезвучие: ",
    " уменьшенное трезвучие: ",
    " мажорное трезвучие с секстой: ",
    " минорное трезвучие с секстой: ",
    " квартовое трезвучие: ",
    " малый квартовый септаккорд: ",
    " большой мажорный септаккорд: ",
    " малый мажорный септаккорд с повышенной квинтой: ",
    " малый мажорный септаккорд с пониженной квинтой: ",
    " большой минорный септаккорд: ",
    " малый минорный септаккорд: ",
    " увеличенный септаккорд: ",
    " полууменьшенный септаккорд: ",
    " уменьшенный септаккорд: ",
    " большой нонаккорд: ",
    " малый нонаккорд: ",
};

// The index is the chord type; entry 0 never reaches a chord symbol, because suffixOf and
// summaryLine both skip type 0.
const std::array<std::string_view, kChordTypeCount> ChordTypeItems{
    "мажор", "m",   "7",   "+5", "m-5",  "6",    "m6",  "sus", "sus7", "maj7",
    "7+5",   "7-5", "m+7", "m7", "+7+5", "m7-5", "dim", "9",   "-9"};

// Every mode other than Usa gets the Europe values.
const NamingModeValues& namingModeValues(NamingMode mode) {
    return mode == NamingMode::Usa ? kUsa : kEurope;
}

// Only entry 11 depends on the mode; the table is built anew on each call as owned strings.
NoteLetterTable noteLetters(NamingMode mode) {
    return {"C",  "C#", "D",  "D#", "E",  "F",
            "F#", "G",  "G#", "A",  "A#", std::string(namingModeValues(mode).letter11)};
}

// Entries 10 and 11 view text held by the static mode values, so they stay valid after the call.
std::array<std::string_view, kNoteCount> rootItems(NamingMode mode) {
    const NamingModeValues& values = namingModeValues(mode);
    return {"C",
            "C# (Db)",
            "D",
            "D# (Eb)",
            "E",
            "F",
            "F# (Gb)",
            "G",
            "G# (Ab)",
            "A",
            values.rootItem10,
            values.rootItem11};
}

}  // namespace ladoris
