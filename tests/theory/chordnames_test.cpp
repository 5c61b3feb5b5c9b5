/*
 * Checks the chord namer against fret shapes and pitch lists. Each case goes to nameChord (MIDI
 * pitches) or to nameFrets (fret fields, tuning, capo), and the readings that come back are
 * reduced to their symbols. The first symbol is then compared, together with symbols that must or
 * must not appear. Shape and check carry most cases, so a new case needs only a Shape row; frets
 * parses the text fields and joined prints the whole list into the failure trace. Other tests
 * cover the program's own chord-type list, inputs that give no reading, a reading's text row, its
 * note order, and tuning and capo.
 */
#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "theory/chordnames.h"

namespace ladoris {
namespace {

constexpr NamingMode kEurope = NamingMode::Europe;
constexpr NamingMode kUsa = NamingMode::Usa;

// Keeps the namer's order, so front() of the result is its first reading.
std::vector<std::string> symbols(const std::vector<ChordReading>& readings) {
    std::vector<std::string> out;
    for (const ChordReading& r : readings) {
        out.push_back(r.symbol);
    }
    return out;
}

// Used only in failure messages: {"C", "Am/C"} gives "[C, Am/C]" and an empty list gives "[]".
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) {
        text += (text.empty() ? "" : ", ") + n;
    }
    return "[" + text + "]";
}

// Six fret fields of a fingering line, string 1 first.
std::array<int, 6> frets(const std::string& line) {
    // Value-initialised, so any field the line lacks stays 0 instead of holding garbage; "00"
    // reads as 0 and "03" as 3.
    std::array<int, 6> f{};
    std::istringstream in(line);
    for (int& v : f) {
        in >> v;
    }
    return f;
}

// A shape and what its list must say: the first reading, readings that must be
// in it, and readings that must not.
struct Shape {
    // Label printed in the trace; it is not used for the lookup.
    const char* what;
    NamingMode mode;
    std::string frets;  // string 1 first, standard tuning; or empty and `pitches`
    // MIDI note numbers for nameChord, used only when frets is empty; fret rows leave it as {}.
    std::vector<int> pitches;
    // Must equal the first symbol exactly; among and never are checked anywhere in the list.
    std::string first;
    std::vector<std::string> among;
    std::vector<std::string> never;
};

void check(const Shape& s) {
    // Fret rows are always read in standard tuning with no capo; pitch rows go straight to
    // nameChord.
    const std::vector<ChordReading> readings =
        s.frets.empty() ? nameChord(s.pitches, s.mode)
                        : nameFrets(frets(s.frets), kStandardTuning, 0, s.mode);
    const std::vector<std::string> names = symbols(readings);
    // Adds the label, the fret text and every offered symbol to each failure below, so a wrong
    // first reading also shows what came instead.
    SCOPED_TRACE(std::string(s.what) + " " + s.frets + ": " + joined(names));
    // ASSERT leaves check here on an empty list, before front() would read past its end.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), s.first);
    for (const std::string& n : s.among) {
        // Streams the missing symbol so a failure names it.
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    }
    for (const std::string& n : s.never) {
        EXPECT_EQ(std::find(names.begin(), names.end(), n), names.end()) << n;
    }
    // A set drops repeats, so equal sizes mean no symbol is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "a symbol given twice";
}

TEST(ChordNames, ShapesOnTheBoard) {
    // Fields run from string 1 to string 6, the reverse of the shape names: x32030 is "00 03 00 02
    // 03 99", with 99 where the name has x.
    const Shape shapes[] = {
        // The open chords and the shapes a new user tries first.
        {"open C", kEurope, "00 01 00 02 03 99", {}, "C", {}, {}},
        {"x32030", kEurope, "00 03 00 02 03 99", {}, "Cadd9", {}, {}},
        {"x355xx", kEurope, "99 99 05 05 03 99", {}, "C5", {}, {}},
        {"0x2210", kEurope, "00 01 02 02 99 00", {}, "Am/E", {}, {"Esus4#5", "Esus+5"}},
        {"2x0232", kEurope, "02 03 02 00 99 02", {}, "D/F#", {}, {"F#m+5", "F#m#5"}},
        {"F A C over A", kEurope, "01 01 02 03 00 99", {}, "F/A", {}, {"Am#5", "Am+5"}},
        {"open G", kEurope, "03 00 00 00 02 03", {}, "G", {}, {}},
        {"open E7", kEurope, "00 03 01 00 02 00", {}, "E7", {}, {}},
        {"open Am7", kEurope, "00 01 00 02 00 99", {}, "Am7", {}, {"C/A", "C6/A"}},
        {"open Dm7", kEurope, "01 01 02 00 99 99", {}, "Dm7", {}, {"F/D", "F6/D"}},
        {"open C7 has no fifth", kEurope, "00 01 03 02 03 99", {}, "C7", {}, {"C7(no5)"}},
        {"open Amaj7", kEurope, "00 02 01 02 00 99", {}, "Amaj7", {}, {}},
        // Inversions and basses outside the chord.
        {"C/E", kEurope, "00 01 00 02 99 99", {}, "C/E", {}, {"C"}},
        {"C/G", kEurope, "00 01 00 02 03 03", {}, "C/G", {}, {}},
        {"C over D", kEurope, "00 01 00 00 99 99", {}, "C/D", {"D11"}, {"Cadd9/D"}},
        {"D over C", kEurope, "02 03 02 00 03 99", {}, "D7/C", {"D/C"}, {}},
        {"Am over G", kEurope, "00 01 02 02 99 03", {}, "Am7/G", {"C6/G", "Am/G"}, {}},
        // sus, add and the program's own names for common chords.
        {"Dsus2", kEurope, "00 03 02 00 99 99", {}, "Dsus2", {"Asus/D"}, {"Asus"}},
        {"Asus4", kEurope, "00 03 02 02 00 99", {}, "Asus", {"Dsus2/A"}, {}},
        {"A7sus4", kEurope, "00 03 00 02 00 99", {}, "Asus7", {}, {"A7sus4"}},
        {"Am with a major seventh", kEurope, "00 01 01 02 00 99", {}, "Am+7", {}, {"Am(maj7)"}},
        {"C7b9", kEurope, "99 02 03 02 03 99", {}, "C-9", {}, {"A#m-5/C"}},
        {"C9", kEurope, "03 03 03 02 03 99", {}, "C9", {}, {}},
        {"C13 without ninth or fifth", kEurope, "05 05 03 02 03 99", {}, "C13", {}, {}},
        {"C6/9", kEurope, "03 03 02 02 03 99", {}, "C6/9", {}, {}},
        {"x33333", kEurope, "03 03 03 03 03 99", {}, "C11", {"Gm7/C"}, {}},
        {"E7#9 without fifth", kEurope, "99 08 07 06 07 00", {}, "E7#9", {}, {"E7#9(no5)"}},
        // Shells: the fifth or the third left out.
        {"G7 shell", kEurope, "99 99 04 03 99 03", {}, "G7", {}, {"G7(no5)"}},
        {"Am7 shell", kEurope, "99 99 05 05 99 05", {}, "Am7", {}, {}},
        {"Cmaj7 shell", kEurope, "99 99 04 02 03 99", {}, "Cmaj7", {}, {}},
        {"C G Bb", kEurope, "99 01 03 05 03 99", {}, "C7(no3)", {}, {"Cm7(no3)"}},
        {"Hm7-5", kEurope, "01 03 02 03 02 99", {}, "Hm7-5", {"G9(no root)/H"}, {"Dm6/H"}},
        // B natural in both naming modes, as root and as bass.
        {"B7 in Europe", kEurope, "02 00 02 01 02 99", {}, "H7", {}, {}},
        {"B7 in USA", kUsa, "02 00 02 01 02 99", {}, "B7", {}, {}},
        {"Bm in Europe", kEurope, "02 03 04 04 02 99", {}, "Hm", {}, {}},
        {"Bm in USA", kUsa, "02 03 04 04 02 99", {}, "Bm", {}, {}},
        {"G/B in Europe", kEurope, "03 00 00 00 02 99", {}, "G/H", {}, {"G/B"}},
        {"G/B in USA", kUsa, "03 00 00 00 02 99", {}, "G/B", {}, {"G/H"}},
    };
    for (const Shape& s : shapes) {
        check(s);
    }
}

TEST(ChordNames, PitchSets) {
    // Pitches are MIDI numbers, 48 being C3 and 45 A2; the lowest is the bass wherever it stands
    // in the list, as the last row shows. 7#11 and 7b5 differ in where F# sits, at 66 above the
    // octave with G kept against 54 inside it without G.
    const Shape sets[] = {
        {"diminished seventh",
         kEurope,
         "",
         {48, 51, 54, 57},
         "Cdim",
         {"D#dim/C", "F#dim/C", "Adim/C"},
         {}},
        {"augmented", kEurope, "", {48, 52, 56}, "C+5", {"E+5/C", "G#+5/C"}, {}},
        {"7#11", kEurope, "", {48, 52, 55, 58, 66}, "C7#11", {}, {"C7-5"}},
        {"7b5 is not 7#11", kEurope, "", {48, 52, 54, 58}, "C7-5", {}, {"C7#11", "C7#11(no5)"}},
        {"maj7#11", kEurope, "", {48, 52, 55, 59, 66}, "Cmaj7#11", {}, {}},
        {"m(add9)", kEurope, "", {45, 52, 59, 60}, "Am(add9)", {}, {}},
        {"maj9", kEurope, "", {48, 52, 59, 62, 67}, "Cmaj9", {}, {"Em7/C"}},
        {"m9", kEurope, "", {45, 55, 60, 64, 71}, "Am9", {}, {}},
        {"m11", kEurope, "", {45, 55, 60, 62, 64}, "Am11", {}, {}},
        {"7sus2", kEurope, "", {48, 50, 55, 58}, "C7sus2", {}, {}},
        {"add11", kEurope, "", {48, 52, 53, 55}, "Cadd11", {}, {}},
        {"C9 shell, rootless over E", kEurope, "", {52, 58, 62}, "C9(no root)/E", {}, {}},
        {"power chord over its fifth", kEurope, "", {43, 48, 55}, "C5/G", {}, {}},
        {"major third alone", kEurope, "", {48, 52}, "C(no5)", {}, {}},
        {"minor third alone", kEurope, "", {45, 48}, "Am(no5)", {}, {}},
        {"unison doubled", kEurope, "", {45, 45, 52}, "A5", {}, {}},
        {"order does not matter", kEurope, "", {64, 48, 55}, "C", {}, {}},
    };
    for (const Shape& s : sets) {
        check(s);
    }
}

// Every chord type of the program on every root, in root position, is named
// first as the chord-type list names it.
TEST(ChordNames, TheProgramsChordTypes) {
    // Expected symbols come from the mode's own letter table, so root 11 is checked under both its
    // spellings.
    for (const NamingMode mode : {kEurope, kUsa}) {
        const NoteLetterTable letters = noteLetters(mode);
        for (int root = 0; root < kNoteCount; ++root) {
            // Runs every type index, so any type added to the list is tested on all roots in both
            // modes.
            for (int type = 0; type < kChordTypeCount; ++type) {
                std::vector<int> pitches;
                for (const int tone : chordTones(root, type)) {
                    // (tone - root + 12) % 12 is the tone's distance above the root, laid out from
                    // 48 + root: root 10 with tone 2 gives 4, so pitch 62, and the root stays the
                    // lowest note.
                    pitches.push_back(48 + root + (tone - root + 12) % 12);
                }
                // C9's tones 0, 4, 7, 10, 2 become 48, 52, 55, 58, 50; the last moves to 62, so it
                // no longer sits between the root and the third.
                if (pitches.size() == 5) {
                    pitches.back() += 12;  // the ninth above the octave
                }
                const std::vector<std::string> names = symbols(nameChord(pitches, mode));
                // Type 0 is the bare letter; every other type appends its ChordTypeItems text.
                const std::string expected =
                    letters[static_cast<size_t>(root)] +
                    (type == 0 ? "" : std::string(ChordTypeItems[static_cast<size_t>(type)]));
                ASSERT_FALSE(names.empty()) << expected;
                EXPECT_EQ(names.front(), expected) << joined(names);
            }
        }
    }
}

TEST(ChordNames, NoReadingBelowTwoPitchClasses) {
    // Each list has under two pitch classes: no notes, one note, E in three octaves, and A
    // doubled.
    const std::vector<std::vector<int>> cases = {{}, {60}, {40, 52, 64}, {45, 45}};
    for (const std::vector<int>& pitches : cases) {
        EXPECT_TRUE(nameChord(pitches, kEurope).empty()) << pitches.size();
    }
    // Every field is 99, so no string is given.
    EXPECT_TRUE(nameFrets(frets("99 99 99 99 99 99"), kStandardTuning, 0, kEurope).empty());
    // String 4 at fret 2 and open string 6 are E3 and E2 in standard tuning, a single pitch class.
    EXPECT_TRUE(nameFrets(frets("99 99 99 02 99 00"), kStandardTuning, 0, kEurope).empty());
}

// A row is the symbol, two blanks, the symbol again with syllable names, a colon, then the
// distinct notes from the bass up; the USA row differs only in its letter symbol.
TEST(ChordNames, RowText) {
    const struct {
        std::string frets;
        NamingMode mode;
        std::string row;
    } rows[] = {
        {"00 01 00 02 99 99", kEurope, "C/E  До/Ми: Ми, Соль, До"},
        {"00 01 02 02 99 00", kEurope, "Am/E  Ляm/Ми: Ми, Ля, До"},
        {"00 03 00 02 03 99", kEurope, "Cadd9  Доadd9: До, Ми, Соль, Ре"},
        {"99 99 04 03 99 03", kEurope, "G7  Соль7: Соль, Фа, Си"},
        {"03 00 00 00 02 99", kUsa, "G/B  Соль/Си: Си, Ре, Соль"},
    };
    for (const auto& r : rows) {
        const std::vector<ChordReading> readings =
            nameFrets(frets(r.frets), kStandardTuning, 0, r.mode);
        ASSERT_FALSE(readings.empty()) << r.frets;
        EXPECT_EQ(readingRow(readings.front()), r.row);
    }
}

TEST(ChordNames, NotesFromTheBassUpEachOnce) {
    // E2 B2 E3 G#3 B3 E4: the open E, doubled notes counted once.
    const std::vector<ChordReading> readings =
        nameFrets(frets("00 00 01 02 02 00"), kStandardTuning, 0, kEurope);
    ASSERT_FALSE(readings.empty());
    // Pitch classes in order of first appearance from the lowest note: E from E2, B from B2, G#
    // from G#3; the higher E and B are not repeated.
    EXPECT_EQ(readings.front().notes, (std::vector<int>{4, 11, 8}));
    EXPECT_EQ(readings.front().root, 4);
    EXPECT_EQ(readings.front().bass, 4);
}

// Capo 2 raises every string two semitones, so the open C shape reads D and the C/E shape reads
// D/F#.
TEST(ChordNames, TuningAndCapo) {
    // String 1 first; in this tuning the drop D row sounds F#4, D4, A3, D3, A2 and D2, a D chord
    // over D.
    constexpr OpenPitch kDropD = {64, 59, 55, 50, 45, 38};
    const struct {
        std::string frets;
        OpenPitch tuning;
        int capo;
        std::string first;
    } cases[] = {
        {"00 01 00 02 03 99", kStandardTuning, 2, "D"},
        {"00 01 00 02 99 99", kStandardTuning, 2, "D/F#"},
        {"02 03 02 00 00 00", kDropD, 0, "D"},
        {"00 00 00 00 00 00", {64, 60, 55, 48, 43, 36}, 0, "C"},  // C G C G C E
    };
    for (const auto& c : cases) {
        const std::vector<ChordReading> readings =
            nameFrets(frets(c.frets), c.tuning, c.capo, kEurope);
        ASSERT_FALSE(readings.empty()) << c.frets;
        EXPECT_EQ(readings.front().symbol, c.first) << c.frets << " capo " << c.capo;
    }
}

}  // namespace
}  // namespace ladoris
