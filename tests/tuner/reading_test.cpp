// The strip's wording of a heard pitch, against frequencies worked out here
// from the note, the detuning and A4, and the strings of three tunings.
#include "tuner/reading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ladoris::OpenPitch;

constexpr OpenPitch kStandard = {64, 59, 55, 50, 45, 40};  // E4 B3 G3 D3 A2 E2
constexpr OpenPitch kDropD = {64, 59, 55, 50, 45, 38};     // string 6 at D2
constexpr OpenPitch kDadgad = {62, 57, 55, 50, 45, 38};    // D2 A2 D3 G3 A3 D4, string 6 first

// The frequency of MIDI pitch `midi` moved by `cents`, A4 at 440 Hz.
double hertz(int midi, double cents) {
    return 440.0 * std::pow(2.0, (midi - 69 + cents / 100.0) / 12.0);
}

struct Case {
    const char* what;
    double frequency;
    double a4;
    OpenPitch tuning;
    const char* note;
    const char* cents;
    const char* string;
    const char* spoken;
};

const Case kCases[] = {
    {"E2 10 cents flat", hertz(40, -10), 440, kStandard, "E2", "-10,0", "6 струна (E2)",
     "E2, 6 струна, минус 10 центов"},
    // 1200 log2(440 / 432) = 31.77 cents higher against A4 = 432 Hz.
    {"the same at A4 = 432", hertz(40, -10), 432, kStandard, "E2", "+21,8", "6 струна (E2)",
     "E2, 6 струна, плюс 22 цента"},
    {"D2 in drop D", hertz(38, 0), 440, kDropD, "D2", "0,0", "6 струна (D2)",
     "D2, 6 струна, 0 центов"},
    {"D2 in standard", hertz(38, 1.2), 440, kStandard, "D2", "+1,2", "6 струна (E2)",
     "D2, 6 струна, плюс 1 цент"},
    {"A#2 is nearest the A string", hertz(46, 3.4), 440, kStandard, "A#2", "+3,4", "5 струна (A2)",
     "A#2, 5 струна, плюс 3 цента"},
    {"G3 in DADGAD", hertz(55, -24.96), 440, kDadgad, "G3", "-25,0", "3 струна (G3)",
     "G3, 3 струна, минус 25 центов"},
    {"a hair flat rounds to nothing", hertz(64, -0.04), 440, kStandard, "E4", "0,0",
     "1 струна (E4)", "E4, 1 струна, 0 центов"},
    {"49 cents sharp of A4", hertz(69, 49), 440, kStandard, "A4", "+49,0", "1 струна (E4)",
     "A4, 1 струна, плюс 49 центов"},
};

TEST(TunerReading, WordsForAHeardPitch) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const ladoris::TunerReading r = ladoris::tunerReading(c.frequency, c.a4, c.tuning);
        EXPECT_EQ(r.note, c.note);
        EXPECT_EQ(r.centsText, c.cents);
        EXPECT_EQ(r.stringText, c.string);
        EXPECT_EQ(r.spoken, c.spoken);
    }
}

TEST(TunerReading, CentsInWords) {
    const struct {
        double cents;
        const char* words;
    } kWords[] = {
        {0.3, "0 центов"},        {-1, "минус 1 цент"},     {2, "плюс 2 цента"},
        {-4.4, "минус 4 цента"},  {5, "плюс 5 центов"},     {11, "плюс 11 центов"},
        {-12, "минус 12 центов"}, {14, "плюс 14 центов"},   {21, "плюс 21 цент"},
        {22.2, "плюс 22 цента"},  {-25, "минус 25 центов"}, {-49.6, "минус 50 центов"},
    };
    for (const auto& w : kWords) {
        EXPECT_EQ(ladoris::spokenCents(w.cents), w.words) << w.cents;
    }
}

}  // namespace
