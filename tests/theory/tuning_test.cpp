// Tunings written out: the names of pitches and the line a data folder's tuning
// file holds, read back. (Reading typed tunings is tested with tunegen.)
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "theory/tuning.h"

namespace {

// Pitches are numbered as in MIDI, with 60 as C4, so the octave is pitch / 12 - 1; pitch 11 falls
// in octave -1 and is written "B-1".
TEST(PitchName, SharpsAndOctavesOfScientificNotation) {
    struct Case {
        int pitch;
        const char* name;
    };
    const Case cases[] = {{40, "E2"}, {58, "A#3"}, {59, "B3"}, {60, "C4"},
                          {69, "A4"}, {24, "C1"},  {84, "C6"}, {11, "B-1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ladoris::pitchName(c.pitch), c.name);
    }
}

// OpenPitch lists string 1 first (64, E4), but the text form starts with string 6; drop D lowers
// only 40 to 38. A line with five names is rejected, and so is one naming E7.
TEST(TuningLine, WrittenStringSixFirstAndReadBack) {
    const ladoris::OpenPitch dropD = {64, 59, 55, 50, 45, 38};
    EXPECT_EQ(ladoris::formatPitches(ladoris::kStandardTuning), "E2 A2 D3 G3 B3 E4");
    EXPECT_EQ(ladoris::formatPitches(dropD), "D2 A2 D3 G3 B3 E4");
    EXPECT_EQ(ladoris::parsePitches(ladoris::formatPitches(dropD)), dropD);
    EXPECT_THROW(ladoris::parsePitches("D2 A2 D3 G3 B3"), ladoris::TuningError);
    EXPECT_THROW(ladoris::parsePitches("D2 A2 D3 G3 B3 E7"), ladoris::TuningError);
}

// Separators are ASCII white space, commas and the Unicode space characters found when the text
// decodes as UTF-8. Runs of separators yield no empty words, and text made only of separators
// yields no words at all.
TEST(TuningWords, AnyWhiteSpaceOrACommaSeparates) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {" D2,A2\tD3\r\nG3 ,B3\rE4 ", {"D2", "A2", "D3", "G3", "B3", "E4"}},
        {"D2\fA2\vD3", {"D2", "A2", "D3"}},
        {"D2\u00A0A2\u1680D3\u2000G3\u200AB3\u2028E4", {"D2", "A2", "D3", "G3", "B3", "E4"}},
        {"D2\u2029A2\u202FD3\u205FG3\u3000B3\u0085E4", {"D2", "A2", "D3", "G3", "B3", "E4"}},
        // What is no space stays in its word: a zero-width space, a byte order
        // mark, a NUL, bytes that are not UTF-8 (a lone lead byte, an
        // overlong blank).
        {"D2\u200BA2 E\uFEFF4", {"D2\u200BA2", "E\uFEFF4"}},
        {"E\0"
         "4 \xC2"s,
         {"E\0"
          "4"s,
          "\xC2"}},
        {"E\xC0\xA0"
         "4",
         {"E\xC0\xA0"
          "4"}},
        {"\u00A0\u3000", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ladoris::tuningWords(c.text), c.words) << c.text;
    }
}

// visibleText writes control bytes as C escapes or \xHH, doubles a backslash, writes invisible or
// formatting code points as U+XXXX, and writes each byte that is not valid UTF-8 as \xHH;
// printable letters and signs pass through.
TEST(VisibleText, WritesOutWhatCannotBeSeen) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"E2", "E2"},
        {"E\0"
         "2"s,
         "E\\02"},
        {"\t\n\v\f\r", "\\t\\n\\v\\f\\r"},
        {"\x01\x1B\x7F", "\\x01\\x1B\\x7F"},
        {"E\\2", "E\\\\2"},
        {"E2\u00A0", "E2U+00A0"},
        {"\uFEFFE2", "U+FEFFE2"},
        {"\u0085\u00AD\u200B\u200D\u202E\u2060\u2066\uFE0F",
         "U+0085U+00ADU+200BU+200DU+202EU+2060U+2066U+FE0F"},
        {"\U000E0041", "U+E0041"},
        {"\xFF\xC2 \xC0\x80 \xED\xA0\x80", "\\xFF\\xC2 \\xC0\\x80 \\xED\\xA0\\x80"},  // not UTF-8
        {"Ми#3 \u266D", "Ми#3 \u266D"},  // letters and signs that show stay
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ladoris::visibleText(c.text), c.shown) << c.text;
    }
}

// Equal temperament gives f = a4 * 2^((pitch - 69) / 12); for pitch 40 that is 440 * 2^(-29/12),
// about 82.4069 Hz.
TEST(PitchFrequency, EqualTemperamentFromA4) {
    EXPECT_DOUBLE_EQ(ladoris::pitchFrequency(69), 440.0);
    EXPECT_NEAR(ladoris::pitchFrequency(40), 82.4069, 1e-4);
    // Every frequency scales in proportion to the A4 reference.
    EXPECT_NEAR(ladoris::pitchFrequency(40, 432.0), 82.4069 * 432.0 / 440.0, 1e-4);
}

constexpr ladoris::OpenPitch kDropC = {62, 57, 53, 48, 43, 36};
constexpr ladoris::OpenPitch kDadgad = {62, 57, 55, 50, 45, 38};

TEST(NearestNote, NoteAndCentsFromA4) {
    struct Case {
        double frequency;
        double a4;
        int pitch;
        double cents;
    };
    const double e2 = 82.4068892282175;
    // E2 lowered by 10 cents.
    const double flatE2 = e2 * std::pow(2.0, -10.0 / 1200.0);
    // Against a 432 Hz reference the same tone reads higher: -10 + 1200 * log2(440/432), about -10
    // + 31.8, which gives 21.8.
    const Case cases[] = {
        {440.0, 440.0, 69, 0.0},
        {flatE2, 440.0, 40, -10.0},
        {flatE2, 432.0, 40, -10.0 + 1200.0 * std::log2(440.0 / 432.0)},  // about +21.8
        {432.0, 432.0, 69, 0.0},
        {440.0 * std::pow(2.0, 0.5 / 12.0), 440.0, 70, -50.0},  // a half goes up
        {440.0 * std::pow(2.0, 0.49 / 12.0), 440.0, 69, 49.0},
        {41.2034446141, 440.0, 28, 0.0},    // E1
        {1318.5102276515, 440.0, 88, 0.0},  // E6
    };
    for (const Case& c : cases) {
        const auto n = ladoris::nearestNote(c.frequency, c.a4);
        EXPECT_EQ(n.pitch, c.pitch) << c.frequency;
        EXPECT_NEAR(n.cents, c.cents, 1e-6) << c.frequency;
        EXPECT_GE(n.cents, -50.0);
        // Cents always lie in [-50, 50): a tone exactly halfway up is reported as the next pitch
        // at -50.
        EXPECT_LT(n.cents, 50.0);
    }
    EXPECT_NEAR(ladoris::nearestNote(flatE2, 432.0).cents, 21.8, 0.05);
    // A zero, negative, NaN or infinite value throws, whether it is the frequency or the
    // reference.
    for (const double bad : {0.0, -82.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(ladoris::nearestNote(bad), std::invalid_argument);
        EXPECT_THROW(ladoris::nearestNote(82.0, bad), std::invalid_argument);
    }
}

TEST(NearestString, TheOpenStringNearestToAPitch) {
    struct Case {
        ladoris::OpenPitch tuning;
        double pitch;
        int string;
    };
    const Case cases[] = {
        {ladoris::kStandardTuning, 40.0, 6},
        {ladoris::kStandardTuning, 39.8, 6},
        {ladoris::kStandardTuning, 41.4, 6},
        {ladoris::kStandardTuning, 42.5, 6},  // halfway between E2 and A2: the lower string
        {ladoris::kStandardTuning, 42.6, 5},
        {ladoris::kStandardTuning, 64.0, 1},
        {ladoris::kStandardTuning, 88.0, 1},
        {ladoris::kStandardTuning, 28.0, 6},
        {kDropC, 36.0, 6},
        {kDadgad, 50.2, 4},
        {kDadgad, 62.0, 1},
        {kDadgad, 57.0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ladoris::nearestString(c.tuning, c.pitch), c.string) << c.pitch;
    }
    EXPECT_THROW(ladoris::nearestString(ladoris::kStandardTuning, std::nan("")),
                 std::invalid_argument);
}

}  // namespace
