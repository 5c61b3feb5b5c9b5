/*
 * Precomputes, once per size, the twiddle factors of every butterfly stage and the index pairs
 * that bit reversal exchanges; transform permutes the data by those pairs, then runs log2 N stages
 * of radix-2 butterflies, reading each stage's factors contiguously. Both tables are only read
 * after construction.
 */
#include "sound/fft.h"

#include <numbers>
#include <stdexcept>
#include <utility>

namespace ladoris::sound {

Fft::Fft(std::size_t size) : size_(size) {
    // x & (x - 1) clears the lowest set bit, so it is zero only for powers of two: 8 & 7 = 0
    // passes, 12 & 11 = 8 throws.
    if (size < 2 || (size & (size - 1)) != 0) {
        throw std::invalid_argument("a transform's size must be a power of two");
    }
    // Stages need 1 + 2 + ... + N/2 = N - 1 factors; for N = 8, halves 1, 2, 4 start at indices 0,
    // 1, 3.
    twiddles_.resize(size - 1);
    for (std::size_t half = 1; half < size; half *= 2) {
        for (std::size_t k = 0; k < half; ++k) {
            twiddles_[half - 1 + k] = std::polar(
                1.0, -std::numbers::pi * static_cast<double>(k) / static_cast<double>(half));
        }
    }
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < size) {
        ++bits;
    }
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t r = 0;
        for (std::size_t b = 0; b < bits; ++b) {
            r |= ((i >> b) & 1u) << (bits - 1 - b);
        }
        // i < r stores each pair once and skips self-reversed indices; for N = 8, 1 (001) pairs
        // with 4 (100).
        if (i < r) {
            swaps_.push_back(i);
            swaps_.push_back(r);
        }
    }
}

void Fft::transform(std::complex<double>* data, bool inverse) const {
    for (std::size_t i = 0; i < swaps_.size(); i += 2) {
        std::swap(data[swaps_[i]], data[swaps_[i + 1]]);
    }
    // The product of each butterfly is written out: std::complex's operator*
    // takes a slow path for infinities and NaNs, which cannot arise here.
    const double sign = inverse ? -1.0 : 1.0;  // the inverse's twiddles are conjugate
    for (std::size_t half = 1; half < size_; half *= 2) {
        const std::complex<double>* w = twiddles_.data() + half - 1;
        for (std::size_t start = 0; start < size_; start += 2 * half) {
            std::complex<double>* upper = data + start;
            std::complex<double>* lower = upper + half;
            for (std::size_t k = 0; k < half; ++k) {
                const double wr = w[k].real();
                // Negating the imaginary part conjugates the factor for the inverse; tr, ti below
                // are then w times the lower value.
                const double wi = sign * w[k].imag();
                const double lr = lower[k].real();
                const double li = lower[k].imag();
                const double ur = upper[k].real();
                const double ui = upper[k].imag();
                const double tr = wr * lr - wi * li;
                const double ti = wr * li + wi * lr;
                lower[k] = {ur - tr, ui - ti};
                upper[k] = {ur + tr, ui + ti};
            }
        }
    }
}

}  // namespace ladoris::sound
