#pragma once
// Sounds for the pitch detector's tests and its benchmark, at any rate, as
// floats in -1..1: a plucked string from the program's own synthesis, a low E
// whose fundamental is weak (made here partial by partial, so its spectrum is
// known exactly), noise and silence. Each starts after `lead` seconds of
// silence, so that the time to the first reading can be measured.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "sound/pluck.h"

namespace signals {

// String `string` (1..6) of `tuning` plucked open, `cents` off its
// equal-tempered pitch at the default A4: the synthesis run with A4 moved by as
// many cents. Its exact frequency is openFrequency(tuning, string, cents).
inline std::vector<float> pluckedString(const ladoris::OpenPitch& tuning, int string, double cents,
                                        int rate, double lead) {
    std::array<int, 6> frets;
    frets.fill(ladoris::sound::kNotPlayed);
    frets[static_cast<std::size_t>(string - 1)] = 0;
    ladoris::sound::Performance p(tuning, frets, ladoris::sound::Stroke::Pick,
                                  ladoris::kDefaultA4 * std::exp2(cents / 1200.0), rate);
    const auto silence = static_cast<std::size_t>(lead * rate);
    std::vector<std::int16_t> pcm(p.length());
    pcm.resize(p.render(pcm.data(), pcm.size()));
    std::vector<float> out(silence + pcm.size(), 0.0f);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        out[silence + i] = static_cast<float>(pcm[i]) / 32768.0f;
    }
    return out;
}

// Written out apart from theory/tuning.h on purpose: the expected value.
inline double openFrequency(const ladoris::OpenPitch& tuning, int string, double cents) {
    const int midi = tuning[static_cast<std::size_t>(string - 1)];
    return ladoris::kDefaultA4 * std::pow(2.0, (midi - 69) / 12.0 + cents / 1200.0);
}

// E2 (82.41 Hz) `cents` off, partials 2 to 30 at 1/k of the first's strength
// and the fundamental `weakDb` below the second partial; each partial dies
// away the faster the higher it is. `seconds` long after the lead, peak about 0.4.
inline std::vector<float> weakFundamentalE2(double weakDb, double cents, int rate, double lead,
                                            double seconds) {
    const double f0 = 82.4068892282175 * std::exp2(cents / 1200.0);
    const auto silence = static_cast<std::size_t>(lead * rate);
    const auto n = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out(silence + n, 0.0f);
    const double attack = 0.002 * rate;
    for (int k = 1; k <= 30 && k * f0 < rate / 2.0; ++k) {
        const double amplitude = k == 1 ? 0.5 * std::pow(10.0, -weakDb / 20.0) : 1.0 / k;
        // 60 dB in 4 / (1 + 0.15 k) seconds, the fundamental with the second
        // partial so that the gap between them stays.
        const double decay = std::log(1000.0) * (1.0 + 0.15 * std::max(k, 2)) / 4.0 / rate;
        const double w = 2.0 * std::numbers::pi * k * f0 / rate;
        const double phase = 0.7 * k * k;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i);
            const double rise =
                t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
            out[silence + i] += static_cast<float>(0.08 * rise * amplitude *
                                                   std::exp(-decay * static_cast<double>(i)) *
                                                   std::sin(w * static_cast<double>(i) + phase));
        }
    }
    return out;
}

// A string of MIDI pitch `midi`, `cents` off, plucked `at` of its length from
// its end: partial k at k times the fundamental with sin(pi k at) / k^2 of its
// strength, each dying away the faster the higher it lies (60 dB in
// 5 / (1 + f / 250 Hz) seconds, so the third partial goes before the
// second), up to 8 kHz; the fundamental `weakDb` under the second partial at
// the pluck, as a small microphone hears a low string. `seconds` long after
// the lead, peak about 0.3.
inline std::vector<float> weakFundamentalString(int midi, double cents, double at, double weakDb,
                                                int rate, double lead, double seconds) {
    const double f0 = ladoris::kDefaultA4 * std::pow(2.0, (midi - 69) / 12.0 + cents / 1200.0);
    const auto silence = static_cast<std::size_t>(lead * rate);
    const auto n = static_cast<std::size_t>(seconds * rate);
    std::vector<double> sum(n, 0.0);
    for (int k = 1; k * f0 < 8000.0; ++k) {
        const double second = std::abs(std::sin(2.0 * std::numbers::pi * at)) / 4.0;
        const double amplitude = k == 1 ? second * std::pow(10.0, -weakDb / 20.0)
                                        : std::abs(std::sin(std::numbers::pi * k * at)) / (k * k);
        const double decay = std::log(1000.0) * (1.0 + k * f0 / 250.0) / 5.0 / rate;
        const double w = 2.0 * std::numbers::pi * k * f0 / rate;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i);
            sum[i] += amplitude * std::exp(-decay * t) * std::sin(w * t + 0.9 * k);
        }
    }
    double peak = 0.0;
    for (const double v : sum) {
        peak = std::max(peak, std::abs(v));
    }
    std::vector<float> out(silence + n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        out[silence + i] = static_cast<float>(0.3 * sum[i] / peak);
    }
    return out;
}

// White noise of the given root-mean-square level, uniform, from a fixed seed.
inline std::vector<float> whiteNoise(double rms, int rate, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    std::uint32_t s = 12345;
    for (float& x : out) {
        s = s * 1664525u + 1013904223u;
        x = static_cast<float>(rms * std::sqrt(3.0) * (s / 2147483648.0 - 1.0));
    }
    return out;
}

}  // namespace signals
