#pragma once
// The limits a tone file must keep before it is decoded. SDL's wave loader
// reserves the data chunk at the size the header claims and decodes the whole
// file at once, so a lying or enormous header costs memory (or, at a rate of a
// few hertz, makes every output buffer last minutes) before anything is known
// to be wrong. checkWave() reads the header the way SDL does and refuses:
// - a sample rate outside kMinRate..kMaxRate;
// - a data chunk that claims more bytes than the file holds after it (a file
//   cut off inside its sound, or a header claiming gigabytes);
// - a tone that would decode to more than kMaxDecodedBytes.
// A file that SDL refuses by itself before it reads the data (no "fmt " or
// "data" chunk, a "fmt " chunk too short, no RIFF or WAVE mark) passes here,
// so that SDL's own text reports it. No Qt, no SDL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ladoris {

struct WaveLimits {
    static constexpr std::uint32_t kMinRate = 8000;
    static constexpr std::uint32_t kMaxRate = 192000;
    // 64 MiB of decoded samples: six minutes of 16-bit stereo at 44,1 kHz,
    // eleven seconds of eight 32-bit channels at 192 kHz. A reference tone
    // needs a few seconds.
    static constexpr std::size_t kMaxDecodedBytes = 64u * 1024u * 1024u;
};

struct WaveCheck {
    // Why the file is refused, in words for the error box; empty: it passes.
    std::string refusal;
    // What the header says, when a "fmt " and a "data" chunk were found.
    bool found = false;
    std::uint32_t rate = 0;
    std::uint64_t dataBytes = 0;     // as the data chunk claims
    std::uint64_t decodedBound = 0;  // the most SDL's decoder can make of it
};

WaveCheck checkWave(std::string_view bytes);

}  // namespace ladoris
