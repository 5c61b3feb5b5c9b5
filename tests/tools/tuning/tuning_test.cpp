// Reading tunings: the notation, the presets' names, and one clear message for
// every kind of text that is not a tuning.
#include <gtest/gtest.h>

#include <string>

#include "tools/tuning/tuning.h"

namespace {

using ladoris::tuning::findPreset;
using ladoris::tuning::OpenPitch;
using ladoris::tuning::parseTuning;
using ladoris::tuning::presets;
using ladoris::tuning::TuningError;

TEST(ParseTuning, ReadsPitchesStringSixFirst) {
    struct Case {
        const char* text;
        OpenPitch open;  // string 1 first
    };
    const Case cases[] = {
        {"E2 A2 D3 G3 B3 E4", {64, 59, 55, 50, 45, 40}},
        {"C2 G2 D3 G3 B3 D4", {62, 59, 55, 50, 43, 36}},
        {"Eb2 Ab2 Db3 Gb3 Bb3 Eb4", {63, 58, 54, 49, 44, 39}},
        {"d2, a2, d3, f#3, a3, d4", {62, 57, 54, 50, 45, 38}},
        {"  D2\tA2  D3 G3 B3 E4 ", {64, 59, 55, 50, 45, 38}},
        // Accidentals across the octave line, H for B, and the range's ends.
        {"Fb2 E#2 H2 B#3 Cb4 A4", {69, 59, 60, 47, 41, 40}},
        {"C1 C1 C1 C1 C1 C6", {84, 24, 24, 24, 24, 24}},
        // Presets by folder name or as it is spoken.
        {"drop-d", {64, 59, 55, 50, 45, 38}},
        {" Drop D ", {64, 59, 55, 50, 45, 38}},
        {"dadgad", {62, 57, 55, 50, 45, 38}},
        {"open G", {62, 59, 55, 50, 43, 38}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseTuning(c.text), c.open) << c.text;
    }
}

TEST(ParseTuning, RefusesWithOneLineSayingWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"D2 A2 D3 G3 B3", "six pitches, string 6 first (\"D2 A2 D3 G3 B3 E4\"), not 5"},
        {"D2 A2 D3 G3 B3 E4 A4", "not 7"},
        {"", "not 0"},
        {"drop-x", "unknown tuning \"drop-x\""},
        {"Drop  X", "unknown tuning \"Drop X\""},
        {"Drop\u200BD", "unknown tuning \"DropU+200BD\""},
        {"D2 A2 D3 G3 B3 X4", "unknown note \"X4\""},
        {"D2 A2 D3 G3 B3 E", "unknown note \"E\""},
        {"D2 A2 D3 G3 B3 Eb", "unknown note \"Eb\""},
        {"D2 A2 D3 G3 B3 E##4", "unknown note \"E##4\""},
        {"D2 A2 D3 G3 B3 E4x", "unknown note \"E4x\""},
        {"B0 A2 D3 G3 B3 E4", "string 6 at B0 is below C1"},
        {"Cb1 A2 D3 G3 B3 E4", "string 6 at Cb1 is below C1"},
        {"D2 A2 D3 G3 B3 C#6", "string 1 at C#6 is above C6"},
        {"D2 A2 D3 G3 B3 E-1", "string 1 at E-1 is below C1"},
    };
    for (const Case& c : cases) {
        try {
            parseTuning(c.text);
            ADD_FAILURE() << "accepted \"" << c.text << "\"";
        } catch (const TuningError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

// The presets are the tunings guitarists know by these names; the table here is
// written out in the notation on purpose, apart from the presets' numbers.
TEST(Presets, AreTheCommonTunings) {
    struct Case {
        const char* folder;
        const char* pitches;
    };
    const Case cases[] = {
        {"standard", "E2 A2 D3 G3 B3 E4"},      {"drop-d", "D2 A2 D3 G3 B3 E4"},
        {"double-drop-d", "D2 A2 D3 G3 B3 D4"}, {"dadgad", "D2 A2 D3 G3 A3 D4"},
        {"open-d", "D2 A2 D3 F#3 A3 D4"},       {"open-g", "D2 G2 D3 G3 B3 D4"},
        {"open-e", "E2 B2 E3 G#3 B3 E4"},       {"half-down", "Eb2 Ab2 Db3 Gb3 Bb3 Eb4"},
        {"whole-down", "D2 G2 C3 F3 A3 D4"},    {"drop-c", "C2 G2 C3 F3 A3 D4"},
    };
    ASSERT_EQ(presets().size(), std::size(cases));
    for (const Case& c : cases) {
        const auto* p = findPreset(c.folder);
        ASSERT_NE(p, nullptr) << c.folder;
        EXPECT_EQ(p->openPitch, parseTuning(c.pitches)) << c.folder;
        EXPECT_NE(std::string(p->menuName).find_first_of("\xD0\xD1"), std::string::npos)
            << c.folder << ": a Russian menu name";
    }
    EXPECT_STREQ(ladoris::tuning::standardPreset().folder, "standard");
}

}  // namespace
