// The strip's wording of a heard pitch, against frequencies worked out here
// from the note, the detuning and A4, and the strings of the shipped tunings.
#include "model/tunerreading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/tuning/tuning.h"

namespace {

using ladoris::OpenPitch;

constexpr OpenPitch kStandard = {64, 59, 55, 50, 45, 40};  // E4 B3 G3 D3 A2 E2
constexpr OpenPitch kDropD = {64, 59, 55, 50, 45, 38};     // string 6 at D2
constexpr OpenPitch kDadgad = {62, 57, 55, 50, 45, 38};    // D2 A2 D3 G3 A3 D4, string 6 first

constexpr double kA4 = ladoris::kDefaultA4;

// The frequency of MIDI pitch `midi` moved by `cents`, A4 at `a4` hertz.
double hertz(double midi, double cents, double a4 = kA4) {
    return a4 * std::pow(2.0, (midi - 69 + cents / 100.0) / 12.0);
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
    {"E2 10 cents flat", hertz(40, -10), kA4, kStandard, "E2", "-10,0", "6 струна (E2)",
     "E2, 6 струна, минус 10 центов"},
    // 1200 log2(440 / 432) = 31.77 cents higher against A4 = 432 Hz.
    {"the same at A4 = 432", hertz(40, -10), 432, kStandard, "E2", "+21,8", "6 струна (E2)",
     "E2, 6 струна, плюс 22 цента"},
    {"D2 in drop D", hertz(38, 0), kA4, kDropD, "D2", "0,0", "6 струна (D2)",
     "D2, 6 струна, 0 центов"},
    {"G3 in DADGAD", hertz(55, -24.96), kA4, kDadgad, "G3", "-25,0", "3 струна (G3)",
     "G3, 3 струна, минус 25 центов"},
    {"a hair flat rounds to nothing", hertz(64, -0.04), kA4, kStandard, "E4", "0,0",
     "1 струна (E4)", "E4, 1 струна, 0 центов"},
    // Farther than 50 cents from the string, as shown, the distance is said.
    {"E2 in drop D", hertz(40, 0), kA4, kDropD, "E2", "0,0", "6 струна (D2): +200,0",
     "E2, 6 струна, 0 центов, от D2 плюс 200 центов"},
    {"A3 40 cents sharp is nearest B3", hertz(57, 40), kA4, kStandard, "A3", "+40,0",
     "2 струна (B3): -160,0", "A3, 2 струна, плюс 40 центов, от B3 минус 160 центов"},
    {"A3 40 cents flat is nearest G3", hertz(57, -40), kA4, kStandard, "A3", "-40,0",
     "3 струна (G3): +160,0", "A3, 3 струна, минус 40 центов, от G3 плюс 160 центов"},
    {"D2 in standard", hertz(38, 1.2), kA4, kStandard, "D2", "+1,2", "6 струна (E2): -198,8",
     "D2, 6 струна, плюс 1 цент, от E2 минус 199 центов"},
    {"49 cents sharp of A4", hertz(69, 49), kA4, kStandard, "A4", "+49,0", "1 струна (E4): +549,0",
     "A4, 1 струна, плюс 49 центов, от E4 плюс 549 центов"},
    {"50,04 cents rounds to 50,0", hertz(40, -50.04), kA4, kStandard, "D#2", "+50,0",
     "6 струна (E2)", "D#2, 6 струна, плюс 50 центов"},
    {"50,1 cents is farther", hertz(40, 50.1), kA4, kStandard, "F2", "-49,9",
     "6 струна (E2): +50,1", "F2, 6 струна, минус 50 центов, от E2 плюс 50 центов"},
    // Between two strings equally near, as shown, the lower one.
    {"A3 between G3 and B3", hertz(57, 0), kA4, kStandard, "A3", "0,0", "3 струна (G3): +200,0",
     "A3, 3 струна, 0 центов, от G3 плюс 200 центов"},
    {"G#3 between G3 and A3 in DADGAD", hertz(56, 0.04), kA4, kDadgad, "G#3", "0,0",
     "3 струна (G3): +100,0", "G#3, 3 струна, 0 центов, от G3 плюс 100 центов"},
    {"a tenth of a cent past it, the higher", hertz(56, 0.1), kA4, kDadgad, "G#3", "+0,1",
     "2 струна (A3): -99,9", "G#3, 2 струна, 0 центов, от A3 минус 100 центов"},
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

// In every shipped tuning, a pitch between two strings neighbouring in pitch
// is named by the one it is nearer to, cents included, and the lower one
// halfway; the distance is the pitch against that string's own.
TEST(TunerReading, CloseStringsOfEveryShippedTuning) {
    for (const ladoris::tuning::Preset& preset : ladoris::tuning::presets()) {
        std::array<int, 6> byPitch = {1, 2, 3, 4, 5, 6};  // the strings, lowest first
        std::sort(byPitch.begin(), byPitch.end(), [&](int a, int b) {
            return preset.openPitch[static_cast<std::size_t>(a - 1)] <
                   preset.openPitch[static_cast<std::size_t>(b - 1)];
        });
        for (std::size_t k = 0; k + 1 < byPitch.size(); ++k) {
            const int low = byPitch[k];
            const int high = byPitch[k + 1];
            const int lowPitch = preset.openPitch[static_cast<std::size_t>(low - 1)];
            const int highPitch = preset.openPitch[static_cast<std::size_t>(high - 1)];
            const double halfway = (lowPitch + highPitch) / 2.0;
            const struct {
                double cents;  // against halfway
                int string;
            } kNear[] = {{-30, low}, {-0.1, low}, {0, low}, {0.1, high}, {30, high}};
            for (const auto& n : kNear) {
                const double pitch = halfway + n.cents / 100.0;
                SCOPED_TRACE(std::string(preset.folder) + ", strings " + std::to_string(low) +
                             " and " + std::to_string(high) + ", " + std::to_string(n.cents) +
                             " cents from halfway");
                const ladoris::TunerReading r =
                    ladoris::tunerReading(hertz(pitch, 0), kA4, preset.openPitch);
                EXPECT_EQ(r.string, n.string);
                const int open = n.string == low ? lowPitch : highPitch;
                EXPECT_NEAR(r.stringCents, (pitch - open) * 100.0, 0.051);
            }
        }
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
