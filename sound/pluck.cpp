#include "sound/pluck.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace ladoris::sound {

namespace {

// The model's voice, in numbers.
//
// Ringing: the fundamental dies away by 60 dB in kRingE2 seconds on the open
// low E and faster the higher the string, as (82.4 Hz / f)^kRingSlope; a
// string stops after at most kLongestRing seconds, the last kRelease of them a
// fade. Partials around kBrightHz die away in kBrightRing seconds whatever the
// string, as on a real string, whose losses follow the partial's frequency
// more than the note's.
constexpr double kRingE2 = 6.0;
constexpr double kRingSlope = 0.6;
constexpr double kShortestRing = 0.7;
constexpr double kLongestRing = 4.0;
constexpr double kRelease = 0.15;
constexpr double kBrightHz = 3000.0;
constexpr double kBrightRing = 0.35;
// The burst: one period of noise, low-passed at kBurstHarmonic times the
// fundamental (kept within kBurstLow..kBurstHigh hertz), notched by a pick
// striking at kPickPosition of the string's length, faded in and out over at
// most kBurstFade seconds, peaking at kStringLevel of full scale. Many chords
// of six strings at that level pass the limiter's knee (-6 dBFS) in their
// first strokes, and a few come near -1 dBFS before it.
constexpr double kBurstHarmonic = 8.0;
constexpr double kBurstLow = 1200.0;
constexpr double kBurstHigh = 5000.0;
constexpr double kPickPosition = 0.15;
constexpr double kBurstFade = 0.001;
constexpr double kStringLevel = 0.3;
// Largest gain per round that the loop may have.
constexpr double kMostLoss = 0.99995;

constexpr double kPi = std::numbers::pi;

// A raised cosine from 0 (at 0) to 1 (at `n`).
double rise(std::size_t i, std::size_t n) {
    return 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
}

// The pole of a one-pole low pass (1 - p) / (1 - p z^-1) whose gain at `w`
// radians per sample is `gain`.
double lowpassPole(double w, double gain) {
    const double a = 1.0 - gain * gain;
    const double b = 1.0 - gain * gain * std::cos(w);
    if (a < 1e-12) {
        return 0.0;
    }
    return (b - std::sqrt(std::max(0.0, b * b - a * a))) / a;
}

std::uint32_t xorshift(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

}  // namespace

PluckedString::PluckedString(double frequency, int rate, std::uint32_t seed) {
    const double fs = rate;
    const double period = fs / frequency;
    const double w0 = 2.0 * kPi * frequency / fs;

    // The losses: the low pass sets how fast the partials around kBrightHz
    // die, the loss per round how fast the fundamental does.
    const double ring = std::max(kShortestRing, kRingE2 * std::pow(82.407 / frequency, kRingSlope));
    const double brightW = 2.0 * kPi * std::min(kBrightHz, fs / 4.0) / fs;
    const double brightGain =
        std::clamp(std::pow(10.0, -3.0 / (kBrightRing * frequency)), 0.3, 0.999);
    const double pole = lowpassPole(brightW, brightGain);
    const double lowpassGain =
        (1.0 - pole) / std::sqrt(1.0 - 2.0 * pole * std::cos(w0) + pole * pole);
    lowpass_ = static_cast<float>(1.0 - pole);
    loss_ = static_cast<float>(
        std::min(kMostLoss, std::pow(10.0, -3.0 / (ring * frequency)) / lowpassGain));

    // The period: the integer delay, the low pass's phase delay at the
    // fundamental, and an allpass whose phase delay there is exactly the rest,
    // kept between 0.5 and 1.5 samples where its coefficient is small.
    const double lowpassDelay = std::atan2(pole * std::sin(w0), 1.0 - pole * std::cos(w0)) / w0;
    const double rest = period - lowpassDelay;
    delay_ = static_cast<std::size_t>(std::floor(rest - 0.5));
    const double d = rest - static_cast<double>(delay_);
    allpass_ = static_cast<float>(std::sin((1.0 - d) * w0 / 2.0) / std::sin((1.0 + d) * w0 / 2.0));

    std::size_t size = 1;
    while (size < delay_ + 1) {
        size *= 2;
    }
    line_.assign(size, 0.0f);
    mask_ = size - 1;

    // The burst.
    const std::size_t n = delay_;
    std::vector<double> burst(n);
    const double cutoff = std::clamp(kBurstHarmonic * frequency, kBurstLow, kBurstHigh);
    const double smooth = 1.0 - std::exp(-2.0 * kPi * cutoff / fs);
    std::uint32_t state = seed == 0 ? 0x6d2b79f5u : seed;
    double y = 0.0;
    for (double& b : burst) {
        const double noise = static_cast<double>(xorshift(state)) / 2147483648.0 - 1.0;
        y += smooth * (noise - y);
        b = y;
    }
    const auto pick = std::max<std::size_t>(
        1, static_cast<std::size_t>(kPickPosition * static_cast<double>(n) + 0.5));
    for (std::size_t i = n; i-- > pick;) {
        burst[i] -= burst[i - pick];
    }
    double mean = 0.0;
    for (const double b : burst) {
        mean += b;
    }
    mean /= static_cast<double>(n);
    const std::size_t fade =
        std::max<std::size_t>(1, std::min(n / 4, static_cast<std::size_t>(kBurstFade * fs)));
    double peak = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        burst[i] -= mean;
        burst[i] *= rise(std::min({i, n - 1 - i, fade}), fade);
        peak = std::max(peak, std::abs(burst[i]));
    }
    burst_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        burst_[i] = static_cast<float>(peak > 0.0 ? burst[i] * kStringLevel / peak : 0.0);
    }

    ring_ = static_cast<std::size_t>(std::min(ring, kLongestRing) * fs);
    release_ = static_cast<std::size_t>(kRelease * fs);
}

float PluckedString::next() {
    if (frame_ >= ring_) {
        return 0.0f;
    }
    const float back = line_[(write_ - delay_) & mask_];
    lowpassState_ += lowpass_ * (back - lowpassState_);
    const float shifted = allpass_ * lowpassState_ + allpassIn_ - allpass_ * allpassOut_;
    allpassIn_ = lowpassState_;
    allpassOut_ = shifted;
    float y = loss_ * shifted;
    if (frame_ < burst_.size()) {
        y += burst_[frame_];
    }
    line_[write_ & mask_] = y;
    ++write_;
    const std::size_t left = ring_ - frame_;
    ++frame_;
    if (left <= release_) {
        return y * static_cast<float>(rise(left - 1, release_));
    }
    return y;
}

float limit(float x) {
    constexpr float kKnee = 0.5f;
    constexpr float kCeiling = 0.891f;  // just under -1 dBFS
    const float a = std::abs(x);
    if (a <= kKnee) {
        return x;
    }
    const float bent = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
    return x < 0.0f ? -bent : bent;
}

Performance::Performance(const OpenPitch& tuning, const std::array<int, 6>& frets, Stroke stroke,
                         double a4, int rate) {
    if (!(a4 >= 100.0 && a4 <= 1000.0)) {
        throw std::invalid_argument("A4 of " + std::to_string(a4) +
                                    " Hz: it must lie between 100 and 1000 Hz");
    }
    if (rate < 8000 || rate > 192000) {
        throw std::invalid_argument("sample rate of " + std::to_string(rate) +
                                    " Hz: it must lie between 8000 and 192000 Hz");
    }
    const double spacing = stroke == Stroke::Strum ? kStrumSpacing : kPickSpacing;
    const auto step = static_cast<std::size_t>(std::lround(spacing * rate));
    std::size_t onset = 0;
    for (std::size_t s = 6; s-- > 0;) {
        const int fret = frets[s];
        if (fret == kNotPlayed) {
            continue;
        }
        const std::string name = "string " + std::to_string(s + 1);
        if (fret < 0 || fret > kHighestFret) {
            throw std::invalid_argument("fret " + std::to_string(fret) + " on " + name +
                                        ": a fret is 0 to " + std::to_string(kHighestFret) +
                                        ", or " + std::to_string(kNotPlayed) +
                                        " for a string that is not played");
        }
        const double f = pitchFrequency(tuning[s] + fret, a4);
        if (f < 20.0 || f > rate / 8.0) {
            throw std::invalid_argument(name + " sounds at " + std::to_string(f) +
                                        " Hz, which a rate of " + std::to_string(rate) +
                                        " Hz cannot carry (20 Hz to an eighth of the rate)");
        }
        strings_.push_back(
            {onset, PluckedString(f, rate, 0x9e3779b9u * static_cast<std::uint32_t>(s + 1))});
        length_ = std::max(length_, onset + strings_.back().string.ringFrames());
        onset += step;
    }
    fadeFrames_ = std::max<std::size_t>(1, static_cast<std::size_t>(kFadeSeconds * rate));
}

void Performance::fadeOut() {
    if (!fading_ && frame_ < length_) {
        fading_ = true;
        fadeLeft_ = fadeFrames_;
    }
}

std::size_t Performance::render(std::int16_t* out, std::size_t frames) {
    constexpr std::size_t kBlock = 256;
    float mix[kBlock];
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t end = fading_ ? std::min(length_, frame_ + fadeLeft_) : length_;
        if (frame_ >= end) {
            break;
        }
        const std::size_t n = std::min({frames - done, kBlock, end - frame_});
        std::fill(mix, mix + n, 0.0f);
        for (Voice& v : strings_) {
            if (v.onset >= frame_ + n || frame_ >= v.onset + v.string.ringFrames()) {
                continue;
            }
            for (std::size_t i = v.onset > frame_ ? v.onset - frame_ : 0; i < n; ++i) {
                mix[i] += v.string.next();
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            float s = mix[i];
            if (fading_) {
                s *= static_cast<float>(rise(--fadeLeft_, fadeFrames_));
            }
            out[done + i] = static_cast<std::int16_t>(std::lround(limit(s) * 32767.0f));
        }
        frame_ += n;
        done += n;
    }
    return done;
}

}  // namespace ladoris::sound
