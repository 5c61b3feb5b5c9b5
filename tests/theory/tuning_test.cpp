// Tunings written out: the names of pitches and the line a data folder's tuning
// file holds, read back. (Reading typed tunings is tested with tunegen.)
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "theory/tuning.h"

namespace {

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

TEST(TuningLine, WrittenStringSixFirstAndReadBack) {
    const ladoris::OpenPitch dropD = {64, 59, 55, 50, 45, 38};
    EXPECT_EQ(ladoris::formatPitches(ladoris::kStandardTuning), "E2 A2 D3 G3 B3 E4");
    EXPECT_EQ(ladoris::formatPitches(dropD), "D2 A2 D3 G3 B3 E4");
    EXPECT_EQ(ladoris::parsePitches(ladoris::formatPitches(dropD)), dropD);
    EXPECT_THROW(ladoris::parsePitches("D2 A2 D3 G3 B3"), ladoris::TuningError);
    EXPECT_THROW(ladoris::parsePitches("D2 A2 D3 G3 B3 E7"), ladoris::TuningError);
}

TEST(PitchFrequency, EqualTemperamentFromA4) {
    EXPECT_DOUBLE_EQ(ladoris::pitchFrequency(69), 440.0);
    EXPECT_NEAR(ladoris::pitchFrequency(40), 82.4069, 1e-4);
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
    const double flatE2 = e2 * std::pow(2.0, -10.0 / 1200.0);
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
        EXPECT_LT(n.cents, 50.0);
    }
    EXPECT_NEAR(ladoris::nearestNote(flatE2, 432.0).cents, 21.8, 0.05);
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
