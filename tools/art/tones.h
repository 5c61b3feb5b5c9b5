#pragma once

#include <cstdint>
#include <vector>

namespace ladoris::art {

inline constexpr std::uint32_t kToneSampleRate = 44100;
inline constexpr double kToneSeconds = 4.0;

// A plucked-string tone: harmonic partials at exact multiples of `frequency`,
// each decaying exponentially, the higher ones faster; a short raised-cosine
// fade-in and a fade-out to silence at the end. Deterministic.
std::vector<std::int16_t> pluckedTone(double frequency);

}  // namespace ladoris::art
