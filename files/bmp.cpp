/*
 * Decodes Windows bitmap bytes into opaque 0xAARRGGBB pixels stored in top-down rows. decodeBmp
 * checks the 14-byte file header, and readHeader validates the info header and caps the picture's
 * size before anything is allocated. Then any bit-field masks that follow the header and the
 * colour table are read. Pixels are then either expanded by decodeRle into an index buffer, or
 * read row by row, with a fast path for indexed rows that lie wholly in the data. A header or
 * table cut short throws, while reads past the end of the pixels go through Data or the OrZero
 * helpers and give zero; loadBmpFile reads at most kMaxFileBytes of a named file and hands them to
 * decodeBmp.
 */
#include "files/bmp.h"

#include <algorithm>
#include <bit>
#include <string>

#include "files/datafile.h"
#include "files/error.h"
#include "files/filelookup.h"
#include "files/littleendian.h"

namespace ladoris {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
// No picture of ours needs more bytes than this; a larger file is read only
// this far, as if it were cut short there.
constexpr size_t kMaxFileBytes = kMaxBitmapPixels * 4 + (size_t{1} << 20);

[[noreturn]] void invalid() {
    throw Error("Bitmap image is not valid");
}
[[noreturn]] void readError() {
    throw Error("Stream read error");
}

// Reads the field as unsigned and reinterprets it as signed, so a negative height, which marks
// top-down rows, comes out negative.
int32_t s32(std::string_view b, size_t at) {
    return static_cast<int32_t>(le32(b, at));
}

constexpr uint32_t kOpaque = 0xFF000000u;

// One colour channel described by a bit mask, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    // The shift is the count of zero bits below the mask and max is the mask moved down to bit 0:
    // mask 0x7C00 gives shift 10 and max 31.
    explicit Channel(uint32_t m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    uint32_t operator()(uint32_t v) const {
        // A zero mask gives 0 for the channel instead of dividing by zero.
        if (max == 0) {
            return 0;
        }
        // Widened to 64 bits because a full 32-bit mask times 255 would overflow; with max 31, a
        // field of 16 gives (4080 + 15) / 31 = 132 and 31 gives 255.
        uint64_t c = (v & mask) >> shift;
        return static_cast<uint32_t>((c * 255 + max / 2) / max);
    }
};

// The pixel data with reads past its end giving zero bytes (a file cut short
// inside its pixels still loads).
struct Data {
    std::string_view bytes;
    // Any index past the end reads as 0, which is how a file cut short inside its pixels still
    // decodes.
    unsigned char at(size_t i) const {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    }
};

struct Header {
    int64_t width = 0;
    int64_t height = 0;  // positive; topDown tells the row order
    bool topDown = false;
    uint32_t bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t colours = 0;  // entries in the colour table
    // 3 for the OS/2 core header's blue-green-red entries, 4 for the other headers.
    size_t entrySize = 4;  // bytes per colour table entry
    uint32_t masks[3] = {0, 0, 0};
    bool masksFollow = false;  // 40-byte header with bit fields: masks after it
};

Header readHeader(std::string_view b, size_t& pos) {
    Header h;
    if (b.size() < pos + 4) {
        readError();
    }
    const uint32_t size = le32(b, pos);
    // Only the known header sizes are accepted; the whole header must then be present before any
    // field is read.
    if (size != 12 && size != 40 && size != 52 && size != 56 && size != 108 && size != 124) {
        invalid();
    }
    if (b.size() < pos + size) {
        readError();
    }
    if (size == 12) {
        // The core header has 16-bit unsigned sizes, no compression and no masks, so its rows stay
        // bottom-up.
        h.width = le16(b, pos + 4);
        h.height = le16(b, pos + 6);
        h.bitCount = le16(b, pos + 10);
        h.entrySize = 3;
        if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24) {
            invalid();
        }
    } else {
        h.width = s32(b, pos + 4);
        // Held in 64 bits so that negating the most negative 32-bit height cannot overflow.
        int64_t height = s32(b, pos + 8);
        h.topDown = height < 0;
        h.height = height < 0 ? -height : height;
        h.bitCount = le16(b, pos + 14);
        h.compression = le32(b, pos + 16);
        h.colours = le32(b, pos + 32);
        // Only headers of 52 bytes or more hold the three masks themselves.
        if (size >= 52) {
            h.masks[0] = le32(b, pos + 40);
            h.masks[1] = le32(b, pos + 44);
            h.masks[2] = le32(b, pos + 48);
        }
        switch (h.bitCount) {
            case 1:
            case 4:
            case 8:
            case 24:
                // Palette depths allow plain rows, or RLE8 only at 8 bits and RLE4 only at 4 bits.
                if (h.compression != kBiRgb && !(h.compression == kBiRle8 && h.bitCount == 8) &&
                    !(h.compression == kBiRle4 && h.bitCount == 4)) {
                    invalid();
                }
                break;
            case 16:
            case 32:
                if (h.compression != kBiRgb && h.compression != kBiBitfields) {
                    invalid();
                }
                break;
            default:
                invalid();
        }
        if (h.topDown && h.compression != kBiRgb && h.compression != kBiBitfields) {
            invalid();  // compressed rows are always bottom-up
        }
        // A 40-byte header with bit fields carries its masks in the 12 bytes after it, which
        // decodeBmp reads.
        h.masksFollow = h.compression == kBiBitfields && size == 40;
    }
    // Refused before allocation: each side at most 32768 and the product, taken in 64 bits, at
    // most 2^24; 4096 by 4096 passes, 4097 by 4096 does not.
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxBitmapSide || h.height > kMaxBitmapSide ||
        static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height) > kMaxBitmapPixels) {
        invalid();
    }
    if (h.bitCount <= 8) {
        const uint32_t full = 1u << h.bitCount;
        // A count of 0 means the full table for the depth, so 8 bits gives 256 entries.
        if (h.colours == 0) {
            h.colours = full;
        }
    }
    pos += size;
    return h;
}

// Reads count/value pairs. A nonzero count repeats one value, and a zero count starts an escape:
// end of line, end of bitmap, delta or absolute run. y counts rows from the bottom, so each index
// lands in row rows - 1 - y of the top-down buffer.
void decodeRle(const Header& h, const Data& d, size_t start, std::vector<uint8_t>& index) {
    const size_t w = static_cast<size_t>(h.width);
    const size_t rows = static_cast<size_t>(h.height);
    const bool four = h.compression == kBiRle4;
    size_t p = start;
    size_t x = 0;
    size_t y = 0;  // from the bottom
    auto put = [&](uint8_t v) {
        // A position outside the picture, which a delta can reach, is dropped, but x still
        // advances.
        if (x < w && y < rows) {
            index[(rows - 1 - y) * w + x] = v;
        }
        ++x;
    };
    // Stops at the end of the data, after the last row or at the end-of-bitmap escape; pixels
    // never written keep index 0.
    while (p < d.bytes.size() && y < rows) {
        const unsigned count = d.at(p);
        const unsigned value = d.at(p + 1);
        p += 2;
        if (count > 0) {
            // An encoded run ends at the row's end and its remaining count is dropped. In RLE4 the
            // pixels alternate between the high and low nibble: count 5 with value 0x12 gives 1,
            // 2, 1, 2, 1.
            for (unsigned i = 0; i < count && x < w; ++i) {
                put(static_cast<uint8_t>(four ? ((i & 1) ? value & 0x0F : value >> 4) : value));
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            x += d.at(p);
            y += d.at(p + 1);
            p += 2;
        } else {  // absolute run of `value` pixels, padded to a word
            const size_t n = value;
            const size_t bytes = four ? (n + 1) / 2 : n;
            for (size_t i = 0; i < n; ++i) {
                const unsigned byte = d.at(p + (four ? i / 2 : i));
                put(static_cast<uint8_t>(four ? ((i & 1) ? byte & 0x0F : byte >> 4) : byte));
            }
            // Absolute runs are padded to an even byte count: 3 data bytes advance p by 4, and so
            // do 5 RLE4 pixels, which fill 3 bytes.
            p += bytes + (bytes & 1);
        }
    }
}

}  // namespace

// Empty input gives an empty bitmap without an error.
Bitmap decodeBmp(std::string_view b) {
    Bitmap bmp;
    if (b.empty()) {
        return bmp;
    }
    if (b.size() < kFileHeaderSize) {
        readError();
    }
    if (b[0] != 'B' || b[1] != 'M') {
        invalid();
    }
    // The offset where the pixels begin, as the file header gives it.
    const uint32_t offBits = le32(b, 10);
    size_t pos = kFileHeaderSize;
    Header h = readHeader(b, pos);

    if (h.masksFollow) {
        if (b.size() < pos + 12) {
            readError();
        }
        for (int i = 0; i < 3; ++i) {
            h.masks[i] = le32(b, pos + static_cast<size_t>(i) * 4);
        }
        pos += 12;
    }
    // Uncompressed 16- and 32-bit pixels use fixed masks, 5-5-5 and 8-8-8, whatever the header's
    // mask fields say.
    if (h.compression == kBiRgb && h.bitCount == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    } else if (h.compression == kBiRgb && h.bitCount == 32) {
        h.masks[0] = 0x00FF0000;
        h.masks[1] = 0x0000FF00;
        h.masks[2] = 0x000000FF;
    }

    // The colour table. An OS/2 core file may hold fewer entries than its depth
    // allows; where its pixels begin tells how many.
    uint64_t entries = h.colours;
    // For a core header, the gap up to offBits bounds the table: a 48-byte gap gives 16 entries
    // even where 8 bits would allow 256.
    if (h.entrySize == 3 && offBits > pos && (offBits - pos) / 3 < entries) {
        entries = (offBits - pos) / 3;
    }
    const uint64_t tableBytes = entries * h.entrySize;
    // pos is within the data here, because readHeader checked the header's length, so the
    // subtraction cannot wrap.
    if (b.size() - pos < tableBytes) {
        readError();
    }
    std::vector<uint32_t> palette;
    if (h.bitCount <= 8) {
        // At most 256 entries are kept; the bytes of a larger table are still skipped.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(entries, 256));
        palette.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const size_t at = pos + i * h.entrySize;
            // Entries are stored blue, green, red; the alpha byte is forced opaque.
            palette[i] = kOpaque |
                         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
                         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
                         static_cast<uint32_t>(static_cast<unsigned char>(b[at]));
        }
    }
    pos += static_cast<size_t>(tableBytes);
    // Pixels start at offBits unless it points into the headers or the table, in which case they
    // start just after the table.
    const size_t start = offBits >= pos ? offBits : pos;
    const Data d{b};

    const size_t w = static_cast<size_t>(h.width);
    const size_t rows = static_cast<size_t>(h.height);
    bmp.width = static_cast<int>(h.width);
    bmp.height = static_cast<int>(h.height);
    bmp.pixels.resize(w * rows);
    // An index past the table gives opaque black.
    auto colourOf = [&](unsigned idx) { return idx < palette.size() ? palette[idx] : kOpaque; };

    if (h.compression == kBiRle8 || h.compression == kBiRle4) {
        std::vector<uint8_t> index(w * rows, 0);
        decodeRle(h, d, start, index);
        for (size_t i = 0; i < index.size(); ++i) {
            bmp.pixels[i] = colourOf(index[i]);
        }
        return bmp;
    }

    // Rows are padded to 4 bytes: 5 pixels at 4 bits take 20 bits, so (20 + 31) / 32 * 4 = 4
    // bytes; 3 pixels at 24 bits take 12 bytes.
    const size_t stride = (w * h.bitCount + 31) / 32 * 4;
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    // Indexed rows that lie wholly in the data take the fast path: every index
    // of the byte has a colour (black beyond the table), and no read is checked.
    uint32_t colours[256];
    // Filling all 256 slots lets the fast path index by any byte without a bounds check.
    if (h.bitCount <= 8) {
        for (unsigned i = 0; i < 256; ++i) {
            colours[i] = colourOf(i);
        }
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(b.data());
    for (size_t r = 0; r < rows; ++r) {
        const size_t row = start + r * stride;
        // Bottom-up files store the last row first, so file row r goes to picture row rows - 1 -
        // r.
        uint32_t* out = &bmp.pixels[(h.topDown ? r : rows - 1 - r) * w];
        // The fast path is only for 4- and 8-bit rows present in full; row <= b.size() keeps the
        // subtraction from wrapping. 1-bit rows always take the general loop.
        if (h.bitCount <= 8 && row <= b.size() && b.size() - row >= stride) {
            const unsigned char* in = bytes + row;
            if (h.bitCount == 8) {
                for (size_t x = 0; x < w; ++x) {
                    out[x] = colours[in[x]];
                }
                continue;
            }
            if (h.bitCount == 4) {
                // Two pixels per byte, high nibble first; an odd width takes its last pixel from
                // the high nibble of byte w / 2.
                for (size_t x = 0; x + 1 < w; x += 2) {
                    out[x] = colours[in[x / 2] >> 4];
                    out[x + 1] = colours[in[x / 2] & 0x0FU];
                }
                if (w % 2 != 0) {
                    out[w - 1] = colours[in[w / 2] >> 4];
                }
                continue;
            }
        }
        // The general path reads through Data and the OrZero helpers, so a cut row decodes as zero
        // bytes.
        for (size_t x = 0; x < w; ++x) {
            switch (h.bitCount) {
                case 1:
                    // The most significant bit is the leftmost pixel.
                    out[x] =
                        colourOf((static_cast<unsigned>(d.at(row + x / 8)) >> (7U - x % 8U)) & 1U);
                    break;
                case 4:
                    out[x] = colourOf(
                        (static_cast<unsigned>(d.at(row + x / 2)) >> ((x & 1U) ? 0U : 4U)) & 0x0FU);
                    break;
                case 8:
                    out[x] = colourOf(d.at(row + x));
                    break;
                case 24: {
                    const size_t at = row + x * 3;
                    // Stored as blue, green, red.
                    out[x] = kOpaque | uint32_t{d.at(at + 2)} << 16 | uint32_t{d.at(at + 1)} << 8 |
                             d.at(at);
                    break;
                }
                case 16: {
                    const uint32_t v = le16OrZero(d.bytes, row + x * 2);
                    out[x] = kOpaque | red(v) << 16 | green(v) << 8 | blue(v);
                    break;
                }
                default: {  // 32
                    const size_t at = row + x * 4;
                    const uint32_t v = le32OrZero(d.bytes, at);
                    out[x] = kOpaque | red(v) << 16 | green(v) << 8 | blue(v);
                    break;
                }
            }
        }
    }
    return bmp;
}

// The bare name is resolved in dir; a file larger than kMaxFileBytes is read only that far and
// decodes as if it were cut short there.
Bitmap loadBmpFile(std::string_view bareName, const std::filesystem::path& dir) {
    DataFile file;
    if (file.open(resolveFileName(bareName, dir)) != 0) {
        throw Error("Cannot open file " + std::string(bareName));
    }
    std::string bytes;
    if (file.readPrefix(bytes, kMaxFileBytes) != 0) {
        readError();
    }
    return decodeBmp(bytes);
}

}  // namespace ladoris
