/*
 * Builds a plucked-string tone in three passes: it lists the harmonic partials below 5 kHz with
 * their amplitudes and decay rates, sums them for each sample under a fade-in and fade-out
 * envelope, and then scales the whole wave so its largest absolute sample becomes 80% of the
 * 16-bit range before rounding.
 */
#include "tools/art/tones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ladoris::art {

std::vector<std::int16_t> pluckedTone(double frequency) {
    constexpr double kPi = std::numbers::pi;
    const double rate = kToneSampleRate;
    // At 44100 samples per second for 4.0 seconds this is 176400 samples.
    const auto count = static_cast<std::size_t>(kToneSeconds * rate);
    constexpr double kPluckPoint = 0.18;  // fraction of the string length from the bridge
    constexpr double kFadeIn = 0.004;
    constexpr double kFadeOut = 0.25;

    // Partials up to 5 kHz. A string plucked at point p has partial n with
    // amplitude sin(n pi p) / n^2; the higher partials die away sooner.
    struct Partial {
        double omega;
        double amplitude;
        double decay;  // per second
    };
    std::vector<Partial> partials;
    const double baseDecay = 0.55 + frequency / 700.0;
    // At 440 Hz, n runs from 1 to 11, since 11 × 440 = 4840 and 12 × 440 = 5280; a frequency of
    // 5000 Hz or more yields no partials and therefore silence.
    for (int n = 1; n * frequency < 5000.0; ++n) {
        const double amp = std::abs(std::sin(n * kPi * kPluckPoint)) / (n * std::sqrt(n));
        const double bright = std::exp(-n * frequency / 2500.0);
        partials.push_back({2.0 * kPi * n * frequency / rate, amp * (0.3 + 0.7 * bright),
                            baseDecay * (1.0 + 0.35 * (n - 1) + n * frequency / 1500.0)});
    }

    std::vector<double> wave(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0.0;
        for (const Partial& p : partials) {
            // omega is in radians per sample, so the sine takes the sample index directly while
            // the decay uses seconds.
            v += p.amplitude * std::exp(-p.decay * t) * std::sin(p.omega * static_cast<double>(i));
        }
        double env = 1.0;
        if (t < kFadeIn) {
            env = 0.5 - 0.5 * std::cos(kPi * t / kFadeIn);
        }
        // toEnd is 0 at the last sample, so the fade-out ends exactly at zero.
        const double toEnd = static_cast<double>(count - 1 - i) / rate;
        if (toEnd < kFadeOut) {
            env *= 0.5 - 0.5 * std::cos(kPi * toEnd / kFadeOut);
        }
        wave[i] = v * env;
    }

    double peak = 0.0;
    for (const double v : wave) {
        peak = std::max(peak, std::abs(v));
    }
    // An all-zero wave gives gain 0 instead of dividing by zero.
    const double gain = peak > 0.0 ? 0.8 * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(wave[i] * gain));
    }
    return out;
}

}  // namespace ladoris::art
