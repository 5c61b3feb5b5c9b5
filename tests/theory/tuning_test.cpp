// Tunings written out: the names of pitches and the line a data folder's tuning
// file holds, read back. (Reading typed tunings is tested with tunegen.)
#include <gtest/gtest.h>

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

}  // namespace
