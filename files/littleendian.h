#pragma once
// Unsigned little-endian numbers in bytes, as BMP and WAV files store them.
// The caller makes sure the bytes are there.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ladoris {

inline std::uint16_t le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

inline std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(le16(b, at)) | static_cast<std::uint32_t>(le16(b, at + 2))
                                                         << 16;
}

// As le16 and le32 for bytes that may end early, as the pixels of a picture cut
// short do: a byte past the end reads as 0.
inline std::uint16_t le16OrZero(std::string_view b, std::size_t at) {
    if (at + 2 <= b.size()) {
        return le16(b, at);
    }
    return at < b.size() ? static_cast<unsigned char>(b[at]) : 0;
}

inline std::uint32_t le32OrZero(std::string_view b, std::size_t at) {
    if (at + 4 <= b.size()) {
        return le32(b, at);
    }
    return static_cast<std::uint32_t>(le16OrZero(b, at)) |
           static_cast<std::uint32_t>(le16OrZero(b, at + 2)) << 16;
}

}  // namespace ladoris
