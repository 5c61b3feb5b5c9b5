/*
 * Checks a 44-byte wave header field by field and unpacks its samples into a Tone, and measures a
 * tone's fundamental. measureFundamental windows the samples and runs fft on a zero-padded
 * power-of-two buffer to find the lowest strong bin. It then narrows that bin by golden-section
 * search, probing with magnitudeAt at frequencies between bins.
 */
#pragma once
// Reading the reference tones back: the wave format checked field by field,
// and the fundamental measured to a hundredth of a cent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "tests/tools/art/art_files.h"

namespace ladoris::art::testing {

constexpr double kPi = std::numbers::pi;

// In-place radix-2 transform; the size must be a power of two, which measureFundamental ensures by
// padding.
inline void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts elements in bit-reversed index order: j follows the reverse of i, and the i < j test
    // swaps each pair once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * kPi / static_cast<double>(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Magnitude of the Hann-windowed signal's spectrum at frequency f.
inline double magnitudeAt(const std::vector<double>& x, double f, double rate) {
    // Goertzel recurrence: one pass over x gives the magnitude at f alone, not tied to a bin, so
    // the search below can probe between bins.
    const double w = 2.0 * kPi * f / rate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (const double v : x) {
        const double s0 = v + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - coeff * s1 * s2);
}

// The fundamental: the lowest strong peak of the spectrum (at least a quarter
// of the strongest between 40 Hz and 2 kHz), refined to a hundredth of a cent.
inline double measureFundamental(const std::vector<std::int16_t>& samples, double rate) {
    std::vector<double> x(samples.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The Hann window falls to zero at both ends, so leakage from each partial stays near its
        // own bin.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) /
                                                 static_cast<double>(x.size() - 1));
        x[i] = samples[i] * hann;
    }
    // Pads to the smallest power of two not below the sample count; the rest stays zero. For
    // example, 176400 samples pad to 262144.
    std::size_t n = 1;
    while (n < x.size()) {
        n <<= 1;
    }
    std::vector<std::complex<double>> spectrum(n);
    std::copy(x.begin(), x.end(), spectrum.begin());
    fft(spectrum);
    const double binHz = rate / static_cast<double>(n);
    const auto lo = static_cast<std::size_t>(40.0 / binHz);
    const auto hi = static_cast<std::size_t>(2000.0 / binHz);
    double strongest = 0.0;
    for (std::size_t k = lo; k <= hi; ++k) {
        strongest = std::max(strongest, std::abs(spectrum[k]));
    }
    std::size_t peak = 0;
    // Takes the first bin from the bottom that is a local maximum and reaches a quarter of
    // strongest, so a louder overtone is not taken for the fundamental.
    for (std::size_t k = lo; k <= hi; ++k) {
        const double m = std::abs(spectrum[k]);
        if (m >= 0.25 * strongest && m >= std::abs(spectrum[k - 1]) &&
            m >= std::abs(spectrum[k + 1])) {
            peak = k;
            break;
        }
    }
    if (peak == 0) {
        return 0.0;
    }
    // Golden-section search for the maximum within a bin either side.
    double a = (static_cast<double>(peak) - 1.0) * binHz;
    double b = (static_cast<double>(peak) + 1.0) * binHz;
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double c = b - g * (b - a);
    double d = a + g * (b - a);
    double fc = magnitudeAt(x, c, rate);
    double fd = magnitudeAt(x, d, rate);
    // Each round keeps one interior probe and computes one new magnitude, shrinking the two-bin
    // bracket by g until it is under 1e-4 Hz, about 0.002 cents at 82 Hz.
    while (b - a > 1e-4) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = magnitudeAt(x, c, rate);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = magnitudeAt(x, d, rate);
        }
    }
    return (a + b) / 2.0;
}

struct Tone {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// The header checks use EXPECT, so a wrong field is reported but the samples are still read. Byte
// rate 88200 and block align 2 follow from one 16-bit channel at 44100 Hz.
inline Tone readWav(const std::string& bytes) {
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(le(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    EXPECT_EQ(bytes.substr(12, 4), "fmt ");
    EXPECT_EQ(le(bytes, 16, 4), 16u);
    EXPECT_EQ(le(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(le(bytes, 24, 4), 44100u);
    EXPECT_EQ(le(bytes, 28, 4), 88200u) << "bytes per second";
    EXPECT_EQ(le(bytes, 32, 2), 2u) << "block align";
    EXPECT_EQ(le(bytes, 34, 2), 16u) << "bits";
    EXPECT_EQ(bytes.substr(36, 4), "data");
    const std::uint32_t size = le(bytes, 40, 4);
    EXPECT_EQ(size + 44, bytes.size());
    Tone t;
    t.sampleRate = static_cast<int>(le(bytes, 24, 4));
    // Each pair of bytes from offset 44 is one sample; a trailing odd byte is dropped.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        t.samples.push_back(static_cast<std::int16_t>(le(bytes, i, 2)));
    }
    return t;
}

}  // namespace ladoris::art::testing
