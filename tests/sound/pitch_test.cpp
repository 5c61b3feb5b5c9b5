// The listening tuner's reading of known sounds, and the note and string it
// names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "sound/pitch.h"
#include "tests/sound/signals.h"

namespace {

using ladoris::OpenPitch;
using ladoris::sound::PitchTracker;

constexpr double kLead = 0.2;  // silence before each pluck
// Written out here, apart from theory/, on purpose: the expected values.
constexpr OpenPitch kStandard = {64, 59, 55, 50, 45, 40};
constexpr OpenPitch kDropC = {62, 57, 53, 48, 43, 36};
constexpr OpenPitch kDadgad = {62, 57, 55, 50, 45, 38};

double cents(double heard, double truth) {
    return 1200.0 * std::log2(heard / truth);
}

// The readings after each block of `block` samples.
std::vector<std::optional<double>> listen(PitchTracker& t, const std::vector<float>& sound,
                                          std::size_t block) {
    std::vector<std::optional<double>> readings;
    for (std::size_t at = 0; at < sound.size(); at += block) {
        t.feed(sound.data() + at, std::min(block, sound.size() - at));
        readings.push_back(t.frequency());
    }
    return readings;
}

TEST(PitchTracker, ReadsDetunedStringsWithinHalfACent) {
    struct Case {
        OpenPitch tuning;
        int string;
        double cents;
        int rate;
    };
    const Case cases[] = {
        {kStandard, 6, -10.0, 48000}, {kStandard, 5, 3.0, 48000}, {kStandard, 1, 25.0, 48000},
        {kDropC, 6, -25.0, 48000},    {kDadgad, 4, 10.0, 48000},  {kStandard, 5, -3.0, 44100},
    };
    for (const Case& c : cases) {
        PitchTracker t(c.rate);
        auto sound = signals::pluckedString(c.tuning, c.string, c.cents, c.rate, kLead);
        sound.resize(static_cast<std::size_t>((kLead + 0.85) * c.rate));
        const double truth = signals::openFrequency(c.tuning, c.string, c.cents);
        // Every reading from 0.3 s to 0.8 s after the pluck.
        const auto readings = listen(t, sound, static_cast<std::size_t>(c.rate / 100));
        for (std::size_t i = 50; i <= 100; ++i) {
            ASSERT_TRUE(readings[i].has_value()) << "string " << c.string << " at " << i * 10;
            EXPECT_NEAR(cents(*readings[i], truth), 0.0, 0.5) << "string " << c.string;
        }
    }
}

TEST(PitchTracker, HearsTheSameInAnyBlockSize) {
    auto sound = signals::pluckedString(kStandard, 4, 7.0, 48000, kLead);
    sound.resize(48000);
    PitchTracker whole;
    whole.feed(sound.data(), sound.size());
    for (const std::size_t block : {1u, 7u, 256u, 4096u}) {
        PitchTracker t;
        listen(t, sound, block);
        ASSERT_TRUE(t.frequency().has_value()) << block;
        EXPECT_EQ(*t.frequency(), *whole.frequency()) << block;
    }
}

TEST(PitchTracker, ReadsAWeakFundamentalE2AsE2) {
    for (const double detune : {0.0, -10.0}) {
        PitchTracker t;
        const auto sound = signals::weakFundamentalE2(30.0, detune, 48000, kLead, 1.5);
        const auto readings = listen(t, sound, 480);
        int read = 0;
        for (const auto& r : readings) {
            if (r) {
                ++read;
                EXPECT_EQ(ladoris::nearestNote(*r).pitch, 40) << *r;
            }
        }
        EXPECT_GT(read, 100);
        ASSERT_TRUE(readings.back().has_value());
        EXPECT_NEAR(ladoris::nearestNote(*readings.back()).cents, detune, 0.5);
    }
}

// The low strings heard through a microphone that hardly hears their
// fundamental, to the end of their ring: late in it the partials above the
// second have died away, and the second alone must not be read as the note.
// A string a fifth above sounding along repeats only at twice the period too,
// with nothing at half the frequency: it must not take the reading an octave
// down.
TEST(PitchTracker, ReadsALowStringWithAWeakFundamentalToTheEndOfItsRing) {
    struct Case {
        const char* name;
        int midi;
        double cents;
        double at;  // where it is plucked
        int fifth;  // with the string a fifth above this many dB down, or none (0)
    };
    const Case cases[] = {
        {"E2 10 cents flat", 40, -10.0, 0.18, 0},
        {"A2 5 cents sharp", 45, 5.0, 0.18, 0},
        {"D2", 38, 0.0, 0.18, 0},
        {"E2 plucked at a third: no third partial", 40, -10.0, 1.0 / 3.0, 0},
        {"E2 with B2 20 dB down", 40, 0.0, 0.18, 20},
    };
    for (const Case& c : cases) {
        auto sound = signals::weakFundamentalString(c.midi, c.cents, c.at, 30.0, 48000, kLead, 3.0);
        if (c.fifth != 0) {
            const auto fifth =
                signals::weakFundamentalString(c.midi + 7, 0.0, c.at, 0.0, 48000, kLead, 3.0);
            for (std::size_t i = 0; i < sound.size(); ++i) {
                sound[i] += static_cast<float>(std::pow(10.0, -c.fifth / 20.0)) * fifth[i];
            }
        }
        const double truth =
            ladoris::kDefaultA4 * std::pow(2.0, (c.midi - 69) / 12.0 + c.cents / 1200.0);
        PitchTracker t;
        const auto readings = listen(t, sound, 480);
        double last = 0.0;  // seconds after the pluck of the last reading
        for (std::size_t i = 0; i < readings.size(); ++i) {
            if (!readings[i]) {
                continue;
            }
            if (std::abs(cents(*readings[i], truth)) >= 50.0) {
                ADD_FAILURE() << c.name << " read as " << *readings[i] << " Hz at " << i * 10
                              << " ms";
                break;
            }
            last = static_cast<double>(i + 1) / 100.0 - kLead;
        }
        EXPECT_GT(last, 1.8) << c.name;  // heard until its ring is quiet
    }
}

TEST(PitchTracker, SilenceAndNoiseGiveNoReading) {
    std::vector<float> notNumbers(96000, std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < notNumbers.size(); i += 2) {
        notNumbers[i] = -std::numeric_limits<float>::infinity();
    }
    const std::vector<std::vector<float>> nothing = {
        std::vector<float>(96000, 0.0f),
        signals::whiteNoise(0.1, 48000, 2.0),
        signals::whiteNoise(0.003, 48000, 2.0),
        std::vector<float>(96000, 0.1f),  // a constant offset
        notNumbers,
    };
    for (const auto& sound : nothing) {
        PitchTracker t;
        for (const auto& r : listen(t, sound, 480)) {
            EXPECT_FALSE(r.has_value()) << *r;
        }
    }
}

TEST(PitchTracker, TheReadingGoesWithTheSoundAndAfterReset) {
    PitchTracker t;
    auto sound = signals::pluckedString(kStandard, 3, 0.0, 48000, kLead);
    sound.resize(static_cast<std::size_t>(0.8 * 48000));  // cut off while it rings
    listen(t, sound, 480);
    ASSERT_TRUE(t.frequency().has_value());
    // Within a tenth of a second of silence the reading is gone.
    listen(t, std::vector<float>(4800, 0.0f), 480);
    EXPECT_FALSE(t.frequency().has_value());

    listen(t, sound, 480);
    ASSERT_TRUE(t.frequency().has_value());
    t.reset();
    EXPECT_FALSE(t.frequency().has_value());
    EXPECT_FALSE(t.lastEstimate().has_value());
    auto second = signals::pluckedString(kStandard, 2, 0.0, 48000, kLead);
    second.resize(sound.size());
    listen(t, second, 480);
    ASSERT_TRUE(t.frequency().has_value());
    EXPECT_EQ(ladoris::nearestNote(*t.frequency()).pitch, 59);
}

TEST(PitchTracker, RefusesARateItCannotUse) {
    EXPECT_THROW(PitchTracker(4000), std::invalid_argument);
    EXPECT_THROW(PitchTracker(400000), std::invalid_argument);
}

}  // namespace
