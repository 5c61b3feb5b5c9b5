/*
 * Turns in-memory pictures and sample buffers into file bytes: 16-colour and 24-bit Windows
 * bitmaps, an uncompressed PNG, and a 16-bit mono WAV, then writes them to disk. Bitmap and WAV
 * fields go through the little-endian put16/put32, while PNG fields use the big-endian put32be.
 * bmpHeaders and rowStride are shared by both bitmap encoders, and paletteFor chooses the
 * 16-colour palette before encodeBmp4 indexes pixels into it. The PNG path builds its chunks with
 * pngChunk and crc32 and wraps the pixel rows in stored deflate blocks inside a zlib stream.
 */
#include "tools/art/formats.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace ladoris::art {

namespace {

// Low byte first; bits above 16 are discarded.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

void put32be(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>((v >> 24) & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 16) & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// Copies four characters and leaves out the literal's terminating NUL.
void putTag(Bytes& b, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

std::uint32_t u32(int v) {
    return static_cast<std::uint32_t>(v);
}

// File header and BITMAPINFOHEADER; rows are stored bottom-up.
Bytes bmpHeaders(const Image& img, int bitsPerPixel, std::uint32_t paletteBytes,
                 std::uint32_t imageBytes, std::uint32_t coloursUsed) {
    Bytes b;
    // A 14-byte file header plus the 40-byte info header plus the palette; pixel data starts here.
    // A 16-colour file starts at 14 + 40 + 64 = 118.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + imageBytes);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, u32(img.width()));
    // A positive height means the rows are stored bottom-up, which is why both encoders walk y
    // from height - 1 down to 0.
    put32(b, u32(img.height()));
    put16(b, 1);
    put16(b, u32(bitsPerPixel));
    put32(b, 0);  // BI_RGB
    put32(b, imageBytes);
    put32(b, 3780);  // 96 dots per inch
    put32(b, 3780);
    put32(b, coloursUsed);
    put32(b, 0);
    return b;
}

// Rows are padded to a multiple of 4 bytes. Width 35 at 4 bits is (140 + 31) / 32 * 4 = 20 bytes
// for 17.5 bytes of pixels; at 24 bits it is 108 bytes for 105.
std::uint32_t rowStride(int width, int bitsPerPixel) {
    return (u32(width) * u32(bitsPerPixel) + 31) / 32 * 4;
}

std::array<Rgb, 16> paletteFor(const Image& img) {
    std::vector<Rgb> used;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Rgb c = img.at(x, y);
            // Distinct colours are collected in scan order with a linear search, which is
            // quadratic in the number of colours but bounded by the 16-colour check.
            if (std::find(used.begin(), used.end(), c) == used.end()) {
                used.push_back(c);
            }
        }
    }
    if (used.size() > 16) {
        throw std::logic_error("a 16-colour picture uses more than 16 colours");
    }
    std::array<Rgb, 16> palette{};
    std::copy(std::begin(kStandardPalette), std::end(kStandardPalette), palette.begin());
    // Palette places given up first for colours that the picture adds.
    constexpr int kSpareOrder[16] = {13, 5, 4, 6, 12, 2, 10, 14, 1, 3, 8, 11, 9, 7, 15, 0};
    std::array<bool, 16> taken{};
    for (std::size_t i = 0; i < 16; ++i) {
        // A standard place whose colour the picture uses is marked taken, so it keeps that colour
        // and is never handed to another.
        taken[i] = std::find(used.begin(), used.end(), palette[i]) != used.end();
    }
    for (const Rgb c : used) {
        if (std::find(palette.begin(), palette.end(), c) != palette.end()) {
            continue;
        }
        for (const int spare : kSpareOrder) {
            const auto s = static_cast<std::size_t>(spare);
            if (!taken[s]) {
                palette[s] = c;
                taken[s] = true;
                break;
            }
        }
    }
    return palette;
}

// Bitwise CRC-32 with no lookup table, starting from all ones and inverted at the end, as PNG
// chunks require.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void pngChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    put32be(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the chunk type and data but not the length field, so it starts counting after
    // the length is written.
    const std::size_t start = out.size();
    putTag(out, type);
    out.insert(out.end(), data.begin(), data.end());
    put32be(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

Bytes encodeBmp4(const Image& img) {
    const std::array<Rgb, 16> palette = paletteFor(img);
    const std::uint32_t stride = rowStride(img.width(), 4);
    // The palette is 16 entries of 4 bytes each (blue, green, red, zero), so it takes 64 bytes.
    Bytes b = bmpHeaders(img, 4, 16 * 4, stride * u32(img.height()), 16);
    for (const Rgb c : palette) {
        b.push_back(static_cast<std::uint8_t>(c & 0xFF));
        b.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        b.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
        b.push_back(0);
    }
    for (int y = img.height() - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < img.width(); ++x) {
            const auto idx = static_cast<std::uint8_t>(
                std::find(palette.begin(), palette.end(), img.at(x, y)) - palette.begin());
            const auto at = static_cast<std::size_t>(x / 2);
            // Two pixels share a byte, and the even x goes in the high nibble. x = 3 sets the low
            // nibble of byte 1.
            row[at] = static_cast<std::uint8_t>(row[at] | ((x % 2 == 0) ? (idx << 4) : idx));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes encodeBmp24(const Image& img) {
    const std::uint32_t stride = rowStride(img.width(), 24);
    Bytes b = bmpHeaders(img, 24, 0, stride * u32(img.height()), 0);
    for (int y = img.height() - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < img.width(); ++x) {
            const Rgb c = img.at(x, y);
            const auto at = static_cast<std::size_t>(3 * x);
            // Bytes go blue, green, red; the shifts take red from bits 16-23 of Rgb.
            row[at] = static_cast<std::uint8_t>(c & 0xFF);
            row[at + 1] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
            row[at + 2] = static_cast<std::uint8_t>((c >> 16) & 0xFF);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes encodePng(const Image& img) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put32be(ihdr, u32(img.width()));
    put32be(ihdr, u32(img.height()));
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace methods all 0.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    pngChunk(out, "IHDR", ihdr);

    Bytes raw;
    for (int y = 0; y < img.height(); ++y) {
        // Each scanline is one filter byte followed by 3 * width bytes.
        raw.push_back(0);  // filter: none
        for (int x = 0; x < img.width(); ++x) {
            const Rgb c = img.at(x, y);
            raw.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
            raw.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
            raw.push_back(static_cast<std::uint8_t>(c & 0xFF));
        }
    }
    // The zlib header, followed by stored deflate blocks. Each block is a header byte whose low
    // bit marks the last block, then LEN and its one's complement NLEN. The do-while emits one
    // empty final block when raw is empty. 100000 bytes become blocks of 65535 and 34465, and only
    // the second is marked last.
    Bytes z = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t len = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        put16(z, static_cast<std::uint32_t>(len));
        put16(z, static_cast<std::uint32_t>(~len & 0xFFFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // The Adler-32 of the uncompressed data, stored big-endian, closes the zlib stream.
    std::uint32_t a = 1;
    std::uint32_t s = 0;
    for (const std::uint8_t v : raw) {
        a = (a + v) % 65521;
        s = (s + a) % 65521;
    }
    put32be(z, (s << 16) | a);
    pngChunk(out, "IDAT", z);
    pngChunk(out, "IEND", {});
    return out;
}

Bytes encodeWav16Mono(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate) {
    // Two bytes per sample. The RIFF size is the 44-byte header plus data, minus the 8 bytes of
    // "RIFF" and the size field itself.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, sampleRate);
    // The byte rate is the sample rate times the block align of 2.
    put32(b, sampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (const std::int16_t s : samples) {
        // The cast keeps the two's complement bit pattern, which put16 then writes low byte first.
        put16(b, static_cast<std::uint16_t>(s));
    }
    return b;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer. Checking afterwards catches a failure to open, to write or to
    // flush, and any of these throws.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace ladoris::art
