#pragma once
// A complex fast Fourier transform of a fixed power-of-two size, radix 2, in
// place. Enough for the correlations of the pitch detector; the tables are made
// once, so a transform allocates nothing. The listening tuner runs two of 4,096
// points a hundred times a second, so the butterflies read their twiddle
// factors in order from a table per stage.
#include <complex>
#include <cstddef>
#include <vector>

namespace ladoris::sound {

class Fft {
  public:
    // `size` must be a power of two, at least 2; throws std::invalid_argument.
    explicit Fft(std::size_t size);
    std::size_t size() const { return size_; }

    // X[k] = sum x[n] e^(-2 pi i k n / N) over `size()` values.
    void forward(std::complex<double>* data) const { transform(data, false); }
    // x[n] = sum X[k] e^(+2 pi i k n / N), without the 1 / N.
    void inverse(std::complex<double>* data) const { transform(data, true); }

  private:
    void transform(std::complex<double>* data, bool inverse) const;
    std::size_t size_;
    // For each stage of butterflies `half` apart (1, 2, 4, ..., N / 2), from
    // index half - 1: e^(-i pi k / half) for k < half.
    std::vector<std::complex<double>> twiddles_;
    std::vector<std::size_t> swaps_;  // pairs of bit-reversed indices
};

}  // namespace ladoris::sound
