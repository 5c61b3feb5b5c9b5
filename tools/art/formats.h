#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/art/image.h"

namespace ladoris::art {

using Bytes = std::vector<std::uint8_t>;

// A 16-colour (4 bits per pixel, uncompressed) Windows bitmap. The palette is
// the classic one; a colour of the picture that it lacks takes the place of a
// palette colour that the picture does not use. More than 16 colours throws.
Bytes encodeBmp4(const Image& img);

// A 24-bit uncompressed Windows bitmap.
Bytes encodeBmp24(const Image& img);

// An 8-bit RGB PNG with stored (uncompressed) deflate blocks.
Bytes encodePng(const Image& img);

// A RIFF/WAVE file, PCM, 16 bits, one channel.
Bytes encodeWav16Mono(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate);

// Writes the whole file or throws std::runtime_error.
void writeFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace ladoris::art
