#pragma once
// A tone made over to sound at another pitch at the same sample rate: played
// back, the result is the tone played `ratio` times as fast, `ratio` times as
// high and 1 / `ratio` as long. Sample k of the result is the tone's value at
// k * ratio frames, between samples by cubic (Catmull-Rom) interpolation, so
// the pitch is exact to double precision. For ratios near 1 and tones well
// below half the sample rate, as reference tones are, it adds no audible
// fault. No Qt, no SDL.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ladoris {

// The sample types a decoded tone comes in: unsigned 8-bit, signed 16- and
// 32-bit integers and 32-bit float, in the machine's byte order, channels
// interleaved.
enum class SampleType { U8, S16, S32, F32 };

// `bytes` of whole frames of `channels` samples of `type`, made over at
// `ratio` (> 0); values beyond an integer type's range are held to it.
std::vector<std::uint8_t> resampleTone(const std::uint8_t* data, std::size_t bytes, SampleType type,
                                       int channels, double ratio);

}  // namespace ladoris
