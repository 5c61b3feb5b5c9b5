/*
 * Checks how a chord is spelled from a root pitch class and a chord-type index. chordNotesText
 * gives a leading blank, the tones in syllable names, then the same tones in brackets in the
 * naming mode's letters, and chordTones gives the tones' pitch classes. Fixed cases pin exact
 * texts, including wrap past 11 and B natural as H or B, and an out-of-range root or type must
 * give no tones and a bare blank. The last test reads every text back through pitchClass and
 * splitCommas, compares it and chordTones with its own semitone table, and bounds each text's
 * length.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "theory/theory.h"

namespace ladoris {
namespace {

struct ChordCase {
    NamingMode mode;
    int root;
    int type;
    std::string_view notes;  // ChordNotes after its leading blank
};

// Roots are pitch classes with 0 as C; type indices follow the order of the semitone table further
// down.
TEST(Chords, SpelledChords) {
    const ChordCase cases[] = {
        // Root C with each chord type.
        {NamingMode::Europe, 0, 0, "До,Ми,Соль (C,E,G)"},
        {NamingMode::Europe, 0, 1, "До,Ре#,Соль (C,D#,G)"},
        {NamingMode::Europe, 0, 2, "До,Ми,Соль,Ля# (C,E,G,A#)"},
        {NamingMode::Europe, 0, 3, "До,Ми,Соль# (C,E,G#)"},
        {NamingMode::Europe, 0, 4, "До,Ре#,Фа# (C,D#,F#)"},
        {NamingMode::Europe, 0, 5, "До,Ми,Соль,Ля (C,E,G,A)"},
        {NamingMode::Europe, 0, 6, "До,Ре#,Соль,Ля (C,D#,G,A)"},
        {NamingMode::Europe, 0, 7, "До,Фа,Соль (C,F,G)"},
        {NamingMode::Europe, 0, 8, "До,Фа,Соль,Ля# (C,F,G,A#)"},
        {NamingMode::Europe, 0, 9, "До,Ми,Соль,Си (C,E,G,H)"},
        {NamingMode::Europe, 0, 10, "До,Ми,Соль#,Ля# (C,E,G#,A#)"},
        {NamingMode::Europe, 0, 11, "До,Ми,Фа#,Ля# (C,E,F#,A#)"},
        {NamingMode::Europe, 0, 12, "До,Ре#,Соль,Си (C,D#,G,H)"},
        {NamingMode::Europe, 0, 13, "До,Ре#,Соль,Ля# (C,D#,G,A#)"},
        {NamingMode::Europe, 0, 14, "До,Ми,Соль#,Си (C,E,G#,H)"},
        {NamingMode::Europe, 0, 15, "До,Ре#,Фа#,Ля# (C,D#,F#,A#)"},
        {NamingMode::Europe, 0, 16, "До,Ре#,Фа#,Ля (C,D#,F#,A)"},
        {NamingMode::Europe, 0, 17, "До,Ми,Соль,Ля#,Ре (C,E,G,A#,D)"},
        {NamingMode::Europe, 0, 18, "До,Ми,Соль,Ля#,До# (C,E,G,A#,C#)"},
        // Lowering wraps from 0 to 11.
        {NamingMode::Europe, 5, 4, "Фа,Соль#,Си (F,G#,H)"},
        {NamingMode::Europe, 8, 1, "Соль#,Си,Ре# (G#,H,D#)"},
        {NamingMode::Usa, 8, 1, "Соль#,Си,Ре# (G#,B,D#)"},
        {NamingMode::Europe, 10, 18, "Ля#,Ре,Фа,Соль#,Си (A#,D,F,G#,H)"},
        {NamingMode::Usa, 10, 18, "Ля#,Ре,Фа,Соль#,Си (A#,D,F,G#,B)"},
        // Raising wraps from 11 to 0.
        {NamingMode::Europe, 1, 9, "До#,Фа,Соль#,До (C#,F,G#,C)"},
        {NamingMode::Europe, 3, 18, "Ре#,Соль,Ля#,До#,Ми (D#,G,A#,C#,E)"},
        {NamingMode::Europe, 11, 7, "Си,Ми,Фа# (H,E,F#)"},
        {NamingMode::Usa, 11, 0, "Си,Ре#,Фа# (B,D#,F#)"},
        // Black keys are sharps, never flats.
        {NamingMode::Europe, 10, 0, "Ля#,Ре,Фа (A#,D,F)"},
        // The longest texts for three, four and five tones.
        {NamingMode::Europe, 1, 7, "До#,Фа#,Соль# (C#,F#,G#)"},
        {NamingMode::Europe, 3, 8, "Ре#,Соль#,Ля#,До# (D#,G#,A#,C#)"},
        {NamingMode::Europe, 6, 17, "Фа#,Ля#,До#,Ми,Соль# (F#,A#,C#,E,G#)"},
    };
    for (const ChordCase& c : cases) {
        EXPECT_EQ(chordNotesText(c.root, c.type, noteLetters(c.mode)), " " + std::string(c.notes))
            << "root " << c.root << " type " << c.type;
    }
}

TEST(Chords, LongestTextsPerToneCount) {
    // utf8Length counts characters, not bytes: " До#,Фа#,Соль# (C#,F#,G#)" has 25 characters,
    // though each Cyrillic letter takes two bytes in UTF-8.
    EXPECT_EQ(utf8Length(chordNotesText(1, 7, noteLetters(NamingMode::Europe))), 25u);
    EXPECT_EQ(utf8Length(chordNotesText(3, 8, noteLetters(NamingMode::Europe))), 32u);
    EXPECT_EQ(utf8Length(chordNotesText(6, 17, noteLetters(NamingMode::Europe))), 37u);
}

TEST(ChordTones, OutOfRangeGivesNoTones) {
    // Types -1, 19 and 100 and roots -1 and 12 lie outside the ranges used by the cases above,
    // 0..18 and 0..11.
    const std::pair<int, int> cases[] = {{0, -1}, {0, 19}, {11, 100}, {-1, 0}, {12, 0}};
    for (const auto& [root, type] : cases) {
        EXPECT_TRUE(chordTones(root, type).empty()) << root << "/" << type;
        // With no tones the text keeps its leading blank and nothing else.
        EXPECT_EQ(chordNotesText(root, type, noteLetters(NamingMode::Europe)), " ")
            << root << "/" << type;
    }
}

// Pitch class of a spelled name: its base name plus one for each "#".
int pitchClass(std::string_view name, const std::map<std::string_view, int>& bases) {
    // Sharps are stripped from the end first, so "Соль#" looks up "Соль" (7) and gives 8; a sharp
    // on 11 would wrap to 0 through the % 12.
    int sharps = 0;
    while (!name.empty() && name.back() == '#') {
        name.remove_suffix(1);
        ++sharps;
    }
    const auto it = bases.find(name);
    if (it == bases.end()) {
        ADD_FAILURE() << "unknown note name " << name;
        // -100 can never equal a pitch class 0..11, so the caller's EXPECT_EQ fails as well as
        // this ADD_FAILURE.
        return -100;
    }
    return (it->second + sharps) % 12;
}

// Parts are views into text with no trimming, so the caller's string must outlive them; an empty
// text or one with no comma gives a single part.
std::vector<std::string_view> splitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos;
         start = comma + 1) {
        parts.push_back(text.substr(start, comma - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Every chord in both modes, read back from its spelling: the letter names
// (with the mode's own reading of "B" and "H") and the syllable names must both
// give root + the type's semitones, modulo 12.
TEST(Chords, EveryChordSpellsItsSemitones) {
    // Written out here apart from chordTones; the fifth entries of types 17 and 18 are given
    // reduced modulo 12 as 2 and 1.
    const std::vector<int> semitones[kChordTypeCount] = {
        {0, 4, 7},     {0, 3, 7},     {0, 4, 7, 10},    {0, 4, 8},       {0, 3, 6},
        {0, 4, 7, 9},  {0, 3, 7, 9},  {0, 5, 7},        {0, 5, 7, 10},   {0, 4, 7, 11},
        {0, 4, 8, 10}, {0, 4, 6, 10}, {0, 3, 7, 11},    {0, 3, 7, 10},   {0, 4, 8, 11},
        {0, 3, 6, 10}, {0, 3, 6, 9},  {0, 4, 7, 10, 2}, {0, 4, 7, 10, 1}};
    const std::map<std::string_view, int> syllables{{"До", 0},   {"Ре", 2}, {"Ми", 4}, {"Фа", 5},
                                                    {"Соль", 7}, {"Ля", 9}, {"Си", 11}};
    // Europe reads "B" as 10 and "H" as 11; the USA map has no H, so an H in a USA text fails the
    // lookup.
    const std::map<std::string_view, int> europeLetters{{"C", 0}, {"D", 2}, {"E", 4},  {"F", 5},
                                                        {"G", 7}, {"A", 9}, {"H", 11}, {"B", 10}};
    const std::map<std::string_view, int> usaLetters{{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5},
                                                     {"G", 7}, {"A", 9}, {"B", 11}};
    // Length ceiling indexed by the tone count 3, 4 or 5; the longest texts measured above are 25,
    // 32 and 37 characters.
    const size_t bound[6] = {0, 0, 0, 29, 38, 47};

    for (NamingMode mode : {NamingMode::Europe, NamingMode::Usa}) {
        const NoteLetterTable table = noteLetters(mode);
        const auto& letters = mode == NamingMode::Europe ? europeLetters : usaLetters;
        for (int root = 0; root < kNoteCount; ++root) {
            for (int type = 0; type < kChordTypeCount; ++type) {
                SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + " root " +
                             std::to_string(root) + " type " + std::to_string(type));
                const std::string text = chordNotesText(root, type, table);
                ASSERT_EQ(text.front(), ' ');
                // The text is " syllables (letters)": syllables run from index 1 up to " (", and
                // letters from two past it to just before the final ")". In " До,Ми,Соль (C,E,G)"
                // the letter part is "C,E,G".
                const size_t open = text.find(" (");
                ASSERT_NE(open, std::string::npos);
                ASSERT_EQ(text.back(), ')');
                const auto sylNames = splitCommas(std::string_view(text).substr(1, open - 1));
                const auto letNames =
                    splitCommas(std::string_view(text).substr(open + 2, text.size() - open - 3));

                const std::vector<int>& steps = semitones[type];
                const std::vector<int> tones = chordTones(root, type);
                ASSERT_EQ(sylNames.size(), steps.size());
                ASSERT_EQ(letNames.size(), steps.size());
                ASSERT_EQ(tones.size(), steps.size());
                for (size_t i = 0; i < steps.size(); ++i) {
                    // Expected classes wrap: root 10 with step 7 gives 17 % 12 = 5, which is F.
                    const int expected = (root + steps[i]) % 12;
                    EXPECT_EQ(pitchClass(sylNames[i], syllables), expected) << sylNames[i];
                    EXPECT_EQ(pitchClass(letNames[i], letters), expected) << letNames[i];
                    EXPECT_EQ(tones[i], expected) << i;
                }
                EXPECT_LE(utf8Length(text), bound[steps.size()]);
            }
        }
    }
}

}  // namespace
}  // namespace ladoris
