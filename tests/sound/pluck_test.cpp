// The plucked strings as a listener would check them: the pitch of every
// string read back from the samples, the order and spacing of the onsets,
// muted strings, the level, and the edges of the sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "sound/pluck.h"

namespace {

using ladoris::OpenPitch;
using ladoris::sound::Performance;
using ladoris::sound::Stroke;
using Frets = std::array<int, 6>;

constexpr int kRate = 44100;
constexpr int X = 99;  // a string not played
// Written out here, apart from theory/, on purpose: the expected values.
constexpr OpenPitch kStandard = {64, 59, 55, 50, 45, 40};
constexpr OpenPitch kDropD = {64, 59, 55, 50, 45, 38};
constexpr OpenPitch kDropC = {62, 57, 53, 48, 43, 36};

double equalTempered(int midi, double a4 = ladoris::kDefaultA4) {
    return a4 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<std::int16_t> renderAll(Performance& p, std::size_t block = 256) {
    std::vector<std::int16_t> out;
    std::vector<std::int16_t> buffer(block);
    while (true) {
        const std::size_t n = p.render(buffer.data(), block);
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<long>(n));
        if (n < block) {
            return out;
        }
    }
}

// The magnitude of the Hann-windowed spectrum of a stretch of sound at any
// frequency.
class Spectrum {
  public:
    explicit Spectrum(const std::vector<double>& x) : windowed_(x) {
        const double n = static_cast<double>(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            windowed_[i] *=
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (n - 1.0));
        }
    }
    double at(double f) const {
        const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi * f / kRate);
        std::complex<double> phasor = 1.0;
        std::complex<double> sum = 0.0;
        for (const double v : windowed_) {
            sum += v * phasor;
            phasor *= turn;
        }
        return std::abs(sum);
    }

  private:
    std::vector<double> windowed_;
};

// The frequency of the spectral peak within 30 cents of `near`: a grid of
// 1-cent steps, then a golden-section search to a thousandth of a cent.
double peakNear(const Spectrum& x, double near) {
    double best = near;
    double bestMagnitude = -1.0;
    for (int c = -30; c <= 30; ++c) {
        const double f = near * std::exp2(c / 1200.0);
        const double m = x.at(f);
        if (m > bestMagnitude) {
            bestMagnitude = m;
            best = f;
        }
    }
    double lo = best * std::exp2(-1.0 / 1200.0);
    double hi = best * std::exp2(1.0 / 1200.0);
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    while (1200.0 * std::log2(hi / lo) > 0.001) {
        const double a = hi - g * (hi - lo);
        const double b = lo + g * (hi - lo);
        if (x.at(a) > x.at(b)) {
            hi = b;
        } else {
            lo = a;
        }
    }
    return (lo + hi) / 2.0;
}

std::vector<double> segment(const std::vector<std::int16_t>& s, double from, double seconds) {
    const auto start = static_cast<std::size_t>(from * kRate);
    const auto end = std::min(s.size(), start + static_cast<std::size_t>(seconds * kRate));
    return std::vector<double>(s.begin() + static_cast<long>(start),
                               s.begin() + static_cast<long>(end));
}

TEST(Pluck, EveryStringOfAStrumSoundsItsEqualTemperedPitch) {
    struct Case {
        const char* what;
        OpenPitch tuning;
        Frets frets;  // string 1 first
        double a4;
        std::vector<int> sounds;  // MIDI pitches, string 6 first
    };
    const Case cases[] = {
        {"C major, standard",
         kStandard,
         {0, 1, 0, 2, 3, X},
         ladoris::kDefaultA4,
         {48, 52, 55, 60, 64}},
        {"D5 shape, drop D",
         kDropD,
         {2, 3, 2, 0, 0, 0},
         ladoris::kDefaultA4,
         {38, 45, 50, 57, 62, 66}},
        {"high frets, drop C",
         kDropC,
         {15, 24, 7, X, 12, 0},
         ladoris::kDefaultA4,
         {36, 55, 60, 81, 77}},
        {"C major, standard, A4 = 432 Hz",
         kStandard,
         {0, 1, 0, 2, 3, X},
         432.0,
         {48, 52, 55, 60, 64}},
    };
    double worst = 0.0;
    for (const Case& c : cases) {
        // Each sounding string alone, so no other string's partials lie near its fundamental.
        std::size_t k = 0;
        for (std::size_t s = 6; s-- > 0;) {
            if (c.frets[s] == X) {
                continue;
            }
            Frets alone;
            alone.fill(X);
            alone[s] = c.frets[s];
            Performance p(c.tuning, alone, Stroke::Strum, c.a4);
            const auto samples = renderAll(p);
            const double expected = equalTempered(c.sounds[k++], c.a4);
            const double heard = peakNear(Spectrum(segment(samples, 0.1, 0.5)), expected);
            const double cents = 1200.0 * std::log2(heard / expected);
            EXPECT_NEAR(cents, 0.0, 1.0) << c.what << ", string " << s + 1;
            worst = std::max(worst, std::abs(cents));
        }
        EXPECT_EQ(k, c.sounds.size()) << c.what;
    }
    std::printf("largest pitch error heard: %.4f cent\n", worst);
}

// Where string after string comes in: the first frame at which the sound of
// the first k sounding strings differs from that of the first k - 1.
std::vector<double> onsetsMs(const OpenPitch& tuning, const Frets& frets, Stroke stroke) {
    std::vector<double> onsets;
    Frets before;
    before.fill(X);
    std::vector<std::int16_t> previous;
    for (std::size_t s = 6; s-- > 0;) {
        if (frets[s] == X) {
            continue;
        }
        Frets now = before;
        now[s] = frets[s];
        Performance p(tuning, now, stroke);
        const auto samples = renderAll(p);
        std::size_t i = 0;
        while (i < samples.size() && i < previous.size() && samples[i] == previous[i]) {
            ++i;
        }
        while (i < samples.size() && i >= previous.size() && samples[i] == 0) {
            ++i;
        }
        onsets.push_back(1000.0 * static_cast<double>(i) / kRate);
        previous = samples;
        before = now;
    }
    return onsets;
}

TEST(Pluck, StringsComeInFromSixToOneStrummedOrPicked) {
    struct Case {
        Stroke stroke;
        double low;  // the spacing the user hears, in milliseconds
        double high;
    };
    for (const Case& c : {Case{Stroke::Strum, 20.0, 30.0}, Case{Stroke::Pick, 240.0, 260.0}}) {
        const auto onsets = onsetsMs(kStandard, {0, 1, 0, 2, 3, X}, c.stroke);
        ASSERT_EQ(onsets.size(), 5u);
        EXPECT_LE(onsets[0], 1.0);  // the first string at once
        for (std::size_t i = 1; i < onsets.size(); ++i) {
            EXPECT_GE(onsets[i] - onsets[i - 1], c.low) << i;
            EXPECT_LE(onsets[i] - onsets[i - 1], c.high) << i;
        }
    }
}

TEST(Pluck, MutedStringsAreSilent) {
    Performance none(kStandard, {X, X, X, X, X, X}, Stroke::Strum);
    EXPECT_TRUE(none.silent());
    std::int16_t buffer[256];
    EXPECT_EQ(none.render(buffer, 256), 0u);

    // C major leaves string 6 (E2) mute: nothing at E2, which lies below
    // every sounding string, against the C3 string.
    Performance chord(kStandard, {0, 1, 0, 2, 3, X}, Stroke::Strum);
    EXPECT_FALSE(chord.silent());
    const Spectrum x(segment(renderAll(chord), 0.2, 0.5));
    EXPECT_LT(x.at(equalTempered(40)), x.at(equalTempered(48)) * 1e-3);
}

TEST(Pluck, PeaksStayUnderMinusOneDbfs) {
    const std::int16_t ceiling = static_cast<std::int16_t>(32767.0 * std::pow(10.0, -1.0 / 20.0));
    struct Case {
        const char* what;
        OpenPitch tuning;
        Frets frets;
    };
    const Case cases[] = {
        {"open strings", kStandard, {0, 0, 0, 0, 0, 0}},
        {"six strings on E4", kStandard, {0, 5, 9, 14, 19, 24}},
        {"six strings on D2 and D3", {50, 50, 50, 50, 38, 38}, {0, 0, 0, 0, 0, 0}},
        {"a low barre, drop C", kDropC, {1, 1, 2, 3, 3, 1}},
        // The loudest of 12,000 random chords, -1.7 dBFS before the limiter.
        {"the loudest chord found", kDropC, {1, 8, 3, 10, 1, 6}},
    };
    for (const Case& c : cases) {
        for (const Stroke stroke : {Stroke::Strum, Stroke::Pick}) {
            Performance p(c.tuning, c.frets, stroke);
            const auto s = renderAll(p);
            std::int16_t peak = 0;
            for (const std::int16_t v : s) {
                peak = std::max<std::int16_t>(peak, static_cast<std::int16_t>(std::abs(v)));
            }
            EXPECT_LE(peak, ceiling) << c.what;
            EXPECT_GT(peak, ceiling / 8) << c.what << ": loud enough to be heard";
        }
    }
    // The limiter that makes it so for any chord: untouched up to half of full
    // scale, then bending, never past the ceiling, never back.
    using ladoris::sound::limit;
    EXPECT_EQ(limit(0.5f), 0.5f);
    EXPECT_EQ(limit(-0.25f), -0.25f);
    float last = 0.5f;
    for (float x = 0.5f; x < 8.0f; x += 0.01f) {
        EXPECT_GE(limit(x), last) << x;
        EXPECT_LT(limit(x) - last, 0.0101f) << x;
        EXPECT_EQ(limit(-x), -limit(x));
        last = limit(x);
    }
    EXPECT_LE(limit(1e9f) * 32767.0f, ceiling + 0.5f);
}

int maxStep(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int step = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < s.size(); ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    }
    return step;
}

TEST(Pluck, StartsAndEndsWithoutAClick) {
    for (const Frets& frets :
         {Frets{0, 0, 0, 0, 0, 0}, Frets{X, X, X, X, X, 0}, Frets{12, X, X, X, X, X}}) {
        Performance p(kStandard, frets, Stroke::Strum);
        const auto s = renderAll(p);
        ASSERT_GT(s.size(), static_cast<std::size_t>(kRate));
        // From silence: the first samples are next to nothing, where a cut-in
        // noise burst would start at its level.
        int peak = 0;
        for (const std::int16_t v : s) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        EXPECT_LE(std::abs(s[0]), 1);
        EXPECT_LE(std::abs(s[1]), peak / 100);
        EXPECT_LE(std::abs(s[2]), peak / 100);
        // The natural end fades out: the last sample is nothing.
        EXPECT_LE(std::abs(s.back()), 1);
    }

    // Cut after 300 ms: a fade of a few milliseconds, no step larger than the
    // tone's own, and then the end.
    Performance p(kStandard, {0, 1, 0, 2, 3, X}, Stroke::Strum);
    std::vector<std::int16_t> s(static_cast<std::size_t>(0.3 * kRate));
    ASSERT_EQ(p.render(s.data(), s.size()), s.size());
    const std::size_t cut = s.size();
    p.fadeOut();
    p.fadeOut();  // a second cut changes nothing
    const auto rest = renderAll(p, 64);
    s.insert(s.end(), rest.begin(), rest.end());
    EXPECT_GE(rest.size(), static_cast<std::size_t>(0.001 * kRate));
    EXPECT_LE(rest.size(), static_cast<std::size_t>(0.010 * kRate));
    EXPECT_LE(maxStep(s, cut - 1, s.size()), maxStep(s, cut - 2000, cut));
    EXPECT_LE(std::abs(s.back()), 1);
    std::int16_t more[16];
    EXPECT_EQ(p.render(more, 16), 0u);
}

TEST(Pluck, WhatCannotBePlayedIsRefused) {
    struct Case {
        const char* what;
        OpenPitch tuning;
        Frets frets;
        double a4;
        int rate;
    };
    const Case cases[] = {
        {"fret above 24", kStandard, {25, X, X, X, X, X}, ladoris::kDefaultA4, kRate},
        {"negative fret", kStandard, {X, X, -1, X, X, X}, ladoris::kDefaultA4, kRate},
        {"A4 of nothing", kStandard, {0, X, X, X, X, X}, 0.0, kRate},
        {"A4 not a number", kStandard, {0, X, X, X, X, X}, std::nan(""), kRate},
        {"rate too low", kStandard, {0, X, X, X, X, X}, ladoris::kDefaultA4, 4000},
        {"pitch above an eighth of the rate",
         {96, 59, 55, 50, 45, 40},
         {24, X, X, X, X, X},
         ladoris::kDefaultA4,
         8000},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(Performance(c.tuning, c.frets, Stroke::Strum, c.a4, c.rate),
                     std::invalid_argument)
            << c.what;
    }
}

}  // namespace
