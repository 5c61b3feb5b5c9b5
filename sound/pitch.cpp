#include "sound/pitch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>

namespace ladoris::sound {

namespace {

// A frame holds a note when the normalised difference dips under kPeriodic
// somewhere; its period is the first dip that comes within kSlack of the
// deepest one.
constexpr double kPeriodic = 0.15;
constexpr double kSlack = 0.1;
// Mean square of the newest window below which the input is silence: -60 dBFS.
constexpr double kQuietest = 1e-6;
// When the period found is taken for half the true one: see octaveDown.
constexpr double kFaint = 0.002;
constexpr double kOctaveRatio = 0.5;
constexpr double kFundamentalShare = 0.01;

// The bottom of the parabola through d at lag - 1, lag and lag + 1, a local
// minimum: how far from lag it lies (-0.5..0.5) and its value.
struct Bottom {
    double shift;
    double value;
};
Bottom bottomAt(const std::vector<double>& d, std::size_t lag) {
    const double left = d[lag - 1];
    const double middle = d[lag];
    const double right = d[lag + 1];
    const double curve = left - 2.0 * middle + right;
    if (!(curve > 0.0)) {
        return {0.0, middle};
    }
    const double shift = std::clamp(0.5 * (left - right) / curve, -1.0, 1.0);
    return {shift, std::max(0.0, middle - 0.25 * (left - right) * shift)};
}

std::size_t powerOfTwoAtLeast(std::size_t n) {
    std::size_t p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

int checkedRate(int rate) {
    if (rate < 8000 || rate > 192000) {
        throw std::invalid_argument("sample rate of " + std::to_string(rate) +
                                    " Hz: it must lie between 8000 and 192000 Hz");
    }
    return rate;
}

}  // namespace

void SteadyReading::add(std::optional<double> frequency) {
    if (frequency && !(*frequency > 0.0 && std::isfinite(*frequency))) {
        frequency.reset();
    }
    const double l = frequency ? std::log2(*frequency) : 0.0;
    const bool agrees = frequency && count_ > 0 && std::abs(l - centre_) * 1200.0 <= kAgreeCents;
    if (!agrees) {
        // No pitch, or another one: a stray while a reading holds, else the
        // start of a new run.
        if (value_ && ++misses_ <= kHold) {
            return;
        }
        count_ = 0;
        next_ = 0;
        misses_ = 0;
        value_.reset();
        if (!frequency) {
            return;
        }
    }
    misses_ = 0;
    recent_[static_cast<std::size_t>(next_)] = l;
    next_ = (next_ + 1) % kAverage;
    count_ = std::min(count_ + 1, kAverage);
    double sum = 0.0;
    for (int i = 0; i < count_; ++i) {
        sum += recent_[static_cast<std::size_t>(i)];
    }
    centre_ = sum / count_;
    if (count_ >= kAgree) {
        value_ = std::exp2(centre_);
    }
}

void SteadyReading::reset() {
    *this = SteadyReading();
}

// The bilinear transform of 1 / (s^2 + sqrt2 s + 1), prewarped to kLowPassHz.
LowPass::LowPass(int rate) {
    const double k = std::tan(std::numbers::pi * std::min(kLowPassHz, 0.45 * rate) / rate);
    const double norm = 1.0 / (1.0 + std::numbers::sqrt2 * k + k * k);
    b0_ = k * k * norm;
    b1_ = 2.0 * b0_;
    b2_ = b0_;
    a1_ = 2.0 * (k * k - 1.0) * norm;
    a2_ = (1.0 - std::numbers::sqrt2 * k + k * k) * norm;
}

// Transposed direct form II.
float LowPass::operator()(float x) {
    const double in = std::isfinite(x) ? x : 0.0;
    const double out = b0_ * in + z1_;
    z1_ = b1_ * in - a1_ * out + z2_;
    z2_ = b2_ * in - a2_ * out;
    return static_cast<float>(out);
}

void LowPass::reset() {
    z1_ = 0.0;
    z2_ = 0.0;
}

PitchTracker::PitchTracker(int rate)
    : rate_(checkedRate(rate)),
      hop_(static_cast<std::size_t>(rate) / 100),
      window_(powerOfTwoAtLeast(static_cast<std::size_t>(rate) / 24)),
      minLag_(static_cast<std::size_t>(std::floor(rate / kHighestHeard))),
      maxLag_(static_cast<std::size_t>(std::ceil(rate / kLowestHeard))),
      span_(window_ + maxLag_),
      history_(span_ + hop_, 0.0f),
      lowPass_(rate),
      fft_(powerOfTwoAtLeast(span_)),
      spectrum_(fft_.size()),
      difference_(maxLag_ + 1),
      normalised_(maxLag_ + 1),
      hann_(window_) {
    for (std::size_t j = 0; j < window_; ++j) {
        hann_[j] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(j) /
                                        static_cast<double>(window_));
        hannSum_ += hann_[j];
        hannSquares_ += hann_[j] * hann_[j];
    }
}

void PitchTracker::reset() {
    std::fill(history_.begin(), history_.end(), 0.0f);
    pending_ = 0;
    lowPass_.reset();
    last_.reset();
    steady_.reset();
}

void PitchTracker::feed(const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        history_[span_ + pending_] = lowPass_(samples[i]);
        if (++pending_ == hop_) {
            std::memmove(history_.data(), history_.data() + hop_, span_ * sizeof(float));
            pending_ = 0;
            last_ = estimate();
            steady_.add(last_);
        }
    }
}

// YIN on the last span_ samples x: the newest window_ of them, a = x[maxLag_..),
// against the same length `lag` samples earlier, x[maxLag_ - lag..).
std::optional<double> PitchTracker::estimate() {
    const float* x = history_.data();
    const float* a = x + maxLag_;
    double energy = 0.0;
    for (std::size_t j = 0; j < window_; ++j) {
        energy += static_cast<double>(a[j]) * a[j];
    }
    if (energy < kQuietest * static_cast<double>(window_)) {
        return std::nullopt;
    }

    // c(s) = sum a[j] x[j + s] for s = 0..maxLag_, through one transform of
    // a + i x; the product at `lag` is c(maxLag_ - lag).
    const std::size_t n = fft_.size();
    for (std::size_t j = 0; j < n; ++j) {
        spectrum_[j] = {j < window_ ? a[j] : 0.0, j < span_ ? x[j] : 0.0};
    }
    fft_.forward(spectrum_.data());
    for (std::size_t k = 0; k <= n / 2; ++k) {
        // The spectra of a and x, fa = (z + zr) / 2 and fx = -i (z - zr) / 2,
        // and conj(fa) fx, with the products written out (std::complex's own
        // take a slow path for infinities and NaNs).
        const std::complex<double> z = spectrum_[k];
        const std::complex<double> zr = std::conj(spectrum_[(n - k) % n]);
        const double ar = 0.5 * (z.real() + zr.real());
        const double ai = 0.5 * (z.imag() + zr.imag());
        const double xr = 0.5 * (z.imag() - zr.imag());
        const double xi = -0.5 * (z.real() - zr.real());
        spectrum_[k] = {ar * xr + ai * xi, ar * xi - ai * xr};
        spectrum_[(n - k) % n] = std::conj(spectrum_[k]);
    }
    fft_.inverse(spectrum_.data());

    // d(lag) = sum (a[j] - x[maxLag_ - lag + j])^2, and its normalised form
    // d'(lag) = d(lag) lag / sum d(1..lag), into difference_ by turns.
    double lagged = 0.0;  // sum of the squares of the lagged window
    for (std::size_t j = 0; j < window_; ++j) {
        lagged += static_cast<double>(x[maxLag_ + j]) * x[maxLag_ + j];
    }
    std::vector<double>& d = difference_;
    d[0] = 0.0;
    for (std::size_t lag = 1; lag <= maxLag_; ++lag) {
        const std::size_t s = maxLag_ - lag;
        lagged +=
            static_cast<double>(x[s]) * x[s] - static_cast<double>(x[s + window_]) * x[s + window_];
        const double product = spectrum_[s].real() / static_cast<double>(n);
        d[lag] = std::max(0.0, energy + lagged - 2.0 * product);
    }

    // The dips of d' (its local minima) and the deepest of them. Every
    // multiple of the period dips about as deep as the period itself, so the
    // deepest dip alone would often be an octave or more too low: the period
    // is the first dip that comes close to it.
    std::vector<double>& dn = normalised_;
    double sum = 0.0;
    double deepest = 1e300;
    dn[0] = 1.0;
    for (std::size_t lag = 1; lag <= maxLag_; ++lag) {
        sum += d[lag];
        dn[lag] = sum > 0.0 ? d[lag] * static_cast<double>(lag) / sum : 1.0;
        if (lag >= minLag_) {
            deepest = std::min(deepest, dn[lag]);
        }
    }
    if (deepest > kPeriodic) {
        return std::nullopt;
    }
    const double enough = deepest + kSlack;
    std::size_t best = 0;
    for (std::size_t lag = std::max<std::size_t>(minLag_, 2); lag < maxLag_; ++lag) {
        if (dn[lag] < enough && dn[lag] <= dn[lag - 1] && dn[lag] <= dn[lag + 1]) {
            best = lag;
            break;
        }
    }
    if (best == 0 || best == minLag_) {
        return std::nullopt;
    }
    best = octaveDown(best, energy);

    // The bottom of a parabola through the dip and its neighbours.
    const double frequency = rate_ / (static_cast<double>(best) + bottomAt(d, best).shift);
    if (frequency < kLowestHeard || frequency > kHighestHeard) {
        return std::nullopt;
    }
    return frequency;
}

// Late in a low string's ring, when its fundamental is much weaker than its
// second partial and the partials above that have died away faster, the dip
// at the second partial's period comes within kSlack of the deepest one, at
// the true period, and would be read an octave up. Twice the lag is then the
// period when three things hold:
// - the difference at the dip found is not near nothing (at least kFaint of
//   the window's energy): something in the sound repeats only at twice it;
// - the difference at twice the lag is less than kOctaveRatio of it, compared
//   at the bottoms of the two dips (their whole lags can lie unequally near
//   the bottoms). A true period leaves no less at twice its lag: the string
//   dies away, and its partials drift apart, over the longer lag;
// - what repeats only at twice the lag holds the fundamental that twice the
//   lag would mean, at least kFundamentalShare of its power: another string
//   sounding a fifth above the one heard repeats at twice its period too,
//   with nothing at half its frequency.
std::size_t PitchTracker::octaveDown(std::size_t lag, double energy) const {
    const std::vector<double>& d = difference_;
    const Bottom here = bottomAt(d, lag);
    if (here.value < kFaint * energy) {
        return lag;
    }
    // The lowest whole lag within a sample and a half of twice the bottom.
    const double period = 2.0 * (static_cast<double>(lag) + here.shift);
    const auto from = static_cast<std::size_t>(period - 1.5);
    if (from + 4 > maxLag_) {
        return lag;
    }
    std::size_t at = from;
    for (std::size_t l = from + 1; l <= from + 3; ++l) {
        at = d[l] < d[at] ? l : at;
    }
    if (d[at] > d[at - 1] || d[at] > d[at + 1] ||
        !(bottomAt(d, at).value < kOctaveRatio * here.value)) {
        return lag;
    }
    // What repeats only at twice the lag: the window less itself one lag
    // earlier, weighed by a Hann window; its power at 1 / period, by
    // Goertzel's recurrence, against its whole power.
    const float* x = history_.data();
    const float* a = x + maxLag_;
    const double w = 2.0 * std::numbers::pi / period;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    double power = 0.0;
    for (std::size_t j = 0; j < window_; ++j) {
        const double o = hann_[j] * (static_cast<double>(a[j]) - x[maxLag_ - lag + j]);
        power += o * o;
        const double s0 = o + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double bin = s1 * s1 + s2 * s2 - coefficient * s1 * s2;  // |X(1 / period)|^2
    // Scaled so that for a sine at 1 / period it equals `power`: of amplitude
    // A, it gives bin = (A sum w / 2)^2 and power = A^2 / 2 sum w^2.
    const double fundamental = 2.0 * bin / (hannSum_ * hannSum_) * hannSquares_;
    return fundamental >= kFundamentalShare * power ? at : lag;
}

}  // namespace ladoris::sound
