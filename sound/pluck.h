#pragma once
// A guitar heard from the program itself: plucked strings made by a physical
// model, no recorded samples.
//
// Each string is a loop of the Karplus-Strong kind: a burst of shaped noise is
// fed once into a delay line whose output returns to its input through a low
// pass (the string's losses, stronger for higher partials) and a first-order
// allpass (the fraction of a sample that an integer delay cannot give). The
// whole loop, the filters' phase delays at the fundamental included, is one
// period of the string's frequency, so the tone sounds its equal-tempered pitch
// to a small fraction of a cent. Low strings ring longer than high ones. The
// burst is low-passed, notched where the pick strikes the string and faded in,
// so the attack is soft and starts from silence.
//
// Output is 16-bit signed mono. Six strings sounding together peak at most at
// -1 dBFS: each string is kept well below full scale, and the sum passes a
// limiter that leaves it untouched below half of full scale and bends it
// smoothly towards -1 dBFS above.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "theory/tuning.h"

namespace ladoris::sound {

inline constexpr int kPlayRate = 44100;

// A fret in a fingering line that means "this string is not played".
inline constexpr int kNotPlayed = 99;
// Frets that sound: 0 (open) to kHighestFret.
inline constexpr int kHighestFret = 24;

// How the strings are struck: "Сыграть аккорд" strums them, "Сыграть
// перебором" picks them one by one. Either way from string 6 to string 1.
enum class Stroke { Strum, Pick };

// Seconds between the onsets of two strings that sound one after the other.
inline constexpr double kStrumSpacing = 0.025;
inline constexpr double kPickSpacing = 0.25;

// One plucked string: its samples, one at a time, in full-scale units (-1..1
// before the limiter). It rings for ringFrames() frames, the last of them a
// release that ends in silence, and gives zeros after that.
class PluckedString {
  public:
    // `frequency` in hertz, 20 to rate / 8; `seed` varies the burst.
    PluckedString(double frequency, int rate, std::uint32_t seed);

    float next();
    std::size_t ringFrames() const { return ring_; }

  private:
    std::vector<float> line_;  // the delay line, a power of two long
    std::size_t mask_ = 0;
    std::size_t write_ = 0;
    std::size_t delay_ = 0;     // its integer part
    std::vector<float> burst_;  // fed in once, from the first frame
    float lowpass_ = 0.0f;      // one-pole low pass: y += (1 - pole) (x - y)
    float lowpassState_ = 0.0f;
    float allpass_ = 0.0f;  // first-order allpass coefficient
    float allpassIn_ = 0.0f;
    float allpassOut_ = 0.0f;
    float loss_ = 0.0f;  // gain per round, below 1
    std::size_t frame_ = 0;
    std::size_t ring_ = 0;
    std::size_t release_ = 0;  // frames of the release at the end of ring_
};

// The sounding strings of a fingering, struck one after another, as a stream
// of samples for the audio device.
//
// Nothing is computed ahead: the constructor sets up the strings (a few
// kilobytes each) and render() makes each block as it is asked for, so the
// first samples come at once. One object is used by one thread at a time; the
// audio layer does the locking between fadeOut() and render().
class Performance {
  public:
    // The sounding strings of `frets` (string 1 first, as in a fingering line:
    // 0 open, kNotPlayed not played, else the fret) in `tuning`, from string 6
    // to string 1, with A4 at `a4` hertz. The first sounding string starts at
    // the first frame; each next one kStrumSpacing or kPickSpacing later.
    // Throws std::invalid_argument for a fret other than 0..kHighestFret or
    // kNotPlayed, an A4 outside 100..1000 Hz, a rate outside 8,000..192,000, or
    // a string whose pitch the rate cannot carry (above rate / 8).
    Performance(const OpenPitch& tuning, const std::array<int, 6>& frets, Stroke stroke,
                double a4 = kDefaultA4, int rate = kPlayRate);

    // No string sounds: render() writes nothing.
    bool silent() const { return strings_.empty(); }
    // Frames the whole performance lasts without a fadeOut().
    std::size_t length() const { return length_; }

    // The next samples; returns how many were written, fewer than `frames`
    // only at the end (after the last string's release, or after a fadeOut()).
    std::size_t render(std::int16_t* out, std::size_t frames);

    // Starts a fade to silence of kFadeSeconds; render() ends when it is over.
    // Later calls change nothing, and neither does one after the end.
    void fadeOut();
    static constexpr double kFadeSeconds = 0.005;

  private:
    struct Voice {
        std::size_t onset;
        PluckedString string;
    };
    std::vector<Voice> strings_;
    std::size_t frame_ = 0;
    std::size_t length_ = 0;
    std::size_t fadeFrames_ = 0;
    std::size_t fadeLeft_ = 0;  // frames left of a fade under way
    bool fading_ = false;
};

// The limiter of the sum: the identity up to half of full scale, then a smooth
// bend that never reaches -1 dBFS. Odd, monotonic, continuous with its slope.
float limit(float x);

}  // namespace ladoris::sound
