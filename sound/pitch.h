#pragma once
// What the listening tuner hears: the pitch of a string from the microphone,
// the note nearest to it and the string of the tuning it belongs to.
//
// The detector is YIN (de Cheveigné and Kawahara, 2002). The input passes a
// low pass at 1.5 kHz first (LowPass). Every 10 ms the newest 2048 samples
// (43 ms at 48 kHz; at another rate the power of two at or above 1/24 s) are
// compared with the sound one lag earlier, for every lag from a period of
// kHighestHeard to one of kLowestHeard; the sums come from one Fourier
// transform (of 4096 points at 48 kHz). The
// differences, divided by their running mean, dip at the period and at each
// of its multiples: a frame holds a note when they dip under 0.15, and its
// period is the first dip that comes within 0.1 of the deepest, so a low
// string is not read an octave or two down, and one whose fundamental is weak
// (its second partial 30 dB stronger) not an octave up. Late in such a
// string's ring, when the partials above the second have died away faster,
// the second partial's dip comes within 0.1 too: a dip gives way to the one
// at twice its lag when the difference there is under half its own and what
// repeats only at twice the lag holds the fundamental that it would mean (not
// so for another string a fifth above). A parabola through the dip gives its
// fraction of a sample. A frame quieter than -60 dBFS is silence.
//
// A reading is shown only when it holds (SteadyReading): three estimates in a
// row within 20 cents of their mean. It is then the mean of the last sixteen
// agreeing estimates (160 ms), so it moves by a small fraction of a cent on a
// steady tone. Estimates that stray (a stray octave, a scrape) are passed over
// for up to three frames in a row; after that, or after as long without a
// note, the reading is gone.
//
// Measured against aubio's detectors on the same sounds in
// bench/sound/pitch_compare.cpp (the README has the table).
#include <array>
#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

#include "sound/fft.h"
#include "theory/tuning.h"

namespace ladoris::sound {

inline constexpr int kListenRate = 48000;

// The range of pitches read: a little wider than E1 (41.2 Hz) to E6 (1318.5 Hz).
inline constexpr double kLowestHeard = 38.0;
inline constexpr double kHighestHeard = 1400.0;

// The steady pitch in a stream of estimates, one per frame, as described
// above. Kept apart from the detector so that another detector's estimates can
// be held to the same rule.
class SteadyReading {
  public:
    static constexpr int kAgree = 3;     // estimates in a row before a reading
    static constexpr int kAverage = 16;  // estimates in the mean
    static constexpr int kHold = 3;      // strays passed over in a row
    static constexpr double kAgreeCents = 20.0;

    // One frame's estimate in hertz, or none for a frame without a pitch.
    void add(std::optional<double> frequency);
    std::optional<double> value() const { return value_; }
    void reset();

  private:
    std::array<double, kAverage> recent_{};  // log2 of the estimates, a ring
    int count_ = 0;                          // estimates in the ring
    int next_ = 0;
    int misses_ = 0;
    double centre_ = 0.0;  // mean of the ring
    std::optional<double> value_;
};

// What the detector hears first: a second-order Butterworth low pass at
// kLowPassHz. The highest fundamental and the partials that tell the period
// lie below it, most of a microphone's hiss above: it takes white noise down
// by about 12 dB. A sample that is not a finite number counts as 0.
class LowPass {
  public:
    static constexpr double kLowPassHz = 1500.0;
    explicit LowPass(int rate);
    float operator()(float x);
    void reset();

  private:
    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0.0;
    double z2_ = 0.0;
};

// One object is used by one thread at a time: the capture layer feeds it and
// reads it under its own lock, or hands the samples over to one thread.
class PitchTracker {
  public:
    // Samples per second of what feed() is given, 8,000 to 192,000; throws
    // std::invalid_argument outside that.
    explicit PitchTracker(int rate = kListenRate);

    // Mono samples in -1..1, any number at a time; a sample that is not a
    // finite number counts as 0. A frame is analysed every hop() samples.
    // Allocates nothing.
    void feed(const float* samples, std::size_t count);

    // The steady pitch heard now, in hertz; none in silence or noise, before a
    // pitch has held for SteadyReading::kAgree frames, and outside
    // kLowestHeard..kHighestHeard.
    std::optional<double> frequency() const { return steady_.value(); }
    // The estimate of the last frame alone, before the steadying.
    std::optional<double> lastEstimate() const { return last_; }

    // Forgets everything heard.
    void reset();

    int rate() const { return rate_; }
    std::size_t hop() const { return hop_; }

  private:
    std::optional<double> estimate();
    // The period for a dip at `lag`: `lag`, or twice it when that dip is the
    // second partial's of a weak fundamental.
    std::size_t octaveDown(std::size_t lag, double energy) const;

    int rate_;
    std::size_t hop_;             // samples between frames: 10 ms
    std::size_t window_;          // samples compared: 2048 at 48 kHz
    std::size_t minLag_;          // the shortest period looked for
    std::size_t maxLag_;          // the longest
    std::size_t span_;            // window_ + maxLag_: the samples a frame looks at
    std::vector<float> history_;  // span_ samples, then up to hop_ new ones
    std::size_t pending_ = 0;     // new samples since the last frame
    LowPass lowPass_;
    Fft fft_;
    std::vector<std::complex<double>> spectrum_;
    std::vector<double> difference_;  // d(lag)
    std::vector<double> normalised_;  // d(lag) lag / sum d(1..lag)
    std::vector<double> hann_;        // a Hann window of window_ samples
    double hannSum_ = 0.0;
    double hannSquares_ = 0.0;
    std::optional<double> last_;
    SteadyReading steady_;
};

}  // namespace ladoris::sound
