#include "sound/fft.h"

#include <numbers>
#include <stdexcept>
#include <utility>

namespace ladoris::sound {

Fft::Fft(std::size_t size) : size_(size) {
    if (size < 2 || (size & (size - 1)) != 0) {
        throw std::invalid_argument("a transform's size must be a power of two");
    }
    twiddles_.resize(size / 2);
    for (std::size_t k = 0; k < size / 2; ++k) {
        twiddles_[k] = std::polar(
            1.0, -2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(size));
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
    // The products are written out: std::complex's operator* checks for
    // infinities and NaNs on every call, which triples the time.
    const double sign = inverse ? -1.0 : 1.0;
    for (std::size_t half = 1; half < size_; half *= 2) {
        const std::size_t stride = size_ / (2 * half);
        for (std::size_t start = 0; start < size_; start += 2 * half) {
            for (std::size_t k = 0; k < half; ++k) {
                const double wr = twiddles_[k * stride].real();
                const double wi = sign * twiddles_[k * stride].imag();
                std::complex<double>& a = data[start + k];
                std::complex<double>& b = data[start + k + half];
                const double tr = wr * b.real() - wi * b.imag();
                const double ti = wr * b.imag() + wi * b.real();
                b = {a.real() - tr, a.imag() - ti};
                a = {a.real() + tr, a.imag() + ti};
            }
        }
    }
}

}  // namespace ladoris::sound
