/*
 * Converts between Windows code page 1251 bytes and UTF-8. A single 256-entry table from byte
 * value to code point is built through iconv on first use and shared by both directions. ASCII
 * bytes pass through unchanged both ways. The reverse direction finds a byte by a linear search of
 * the table's upper half, writing '?' for malformed UTF-8 and for code points no byte maps to.
 */
#include "platform/core/cp1251.h"

#include <iconv.h>

#include <array>
#include <cstdint>

namespace ladoris {
namespace {

// Writes one, two or three bytes; e.g. 0x410 takes the two-byte branch: 0x410 >> 6 = 0x10 gives
// 0xD0, and 0x410 & 0x3F = 0x10 gives 0x90.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point per byte value, filled once through iconv.
struct Table {
    std::array<char32_t, 256> toUnicode{};
};

const Table& table() {
    // A function-local static filled by a lambda, so the table is built once, on first use, with
    // initialisation that C++11 makes thread-safe.
    static const Table t = [] {
        Table tab;
        iconv_t cd = iconv_open("UTF-32LE", "CP1251");
        for (unsigned b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            std::array<unsigned char, 8> buf{};
            char* inp = &in;
            size_t inLeft = 1;
            char* outp = reinterpret_cast<char*>(buf.data());
            size_t outLeft = buf.size();
            // The same identity mapping also applies to every byte when iconv_open fails.
            char32_t cp = b;  // undefined bytes map to the same code point
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                // Resets the conversion state before each byte, so a byte that failed earlier
                // cannot affect the next.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // A result is taken only when exactly one 4-byte UTF-32LE unit was written; its
                // little-endian bytes are then assembled into cp.
                if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) &&
                    outLeft == buf.size() - 4) {
                    const auto byte = [&](size_t i) { return static_cast<uint32_t>(buf[i]); };
                    cp = static_cast<char32_t>(byte(0) | (byte(1) << 8U) | (byte(2) << 16U) |
                                               (byte(3) << 24U));
                }
            }
            tab.toUnicode[b] = cp;
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd);
        }
        return tab;
    }();
    return t;
}

}  // namespace

std::string cp1251ToUtf8(std::string_view bytes) {
    const Table& t = table();
    std::string out;
    // Only a reservation: a byte whose code point is 0x800 or more needs three bytes, and the
    // string grows past it.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            appendUtf8(out, t.toUnicode[b]);
        }
    }
    return out;
}

std::string utf8ToCp1251(std::string_view utf8) {
    const Table& t = table();
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        size_t len = 0;
        // The lead byte fixes the sequence length and its payload bits; e.g. 0xD0 gives len 2 and
        // cp 0x10, and a following 0x90 makes cp (0x10 << 6) | 0x10 = 0x410.
        if (b0 < 0x80) {
            cp = b0;
            len = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            len = 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            len = 3;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            len = 4;
        } else {
            // A stray continuation byte or an invalid lead becomes one '?', and only that byte is
            // consumed.
            out += '?';
            ++i;
            continue;
        }
        bool ok = i + len <= utf8.size();
        for (size_t k = 1; ok && k < len; ++k) {
            auto bk = static_cast<unsigned char>(utf8[i + k]);
            if ((bk & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (bk & 0x3F);
            }
        }
        // A cut-off sequence also yields one '?' and advances by a single byte, so the bytes after
        // it are read again as new leads.
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        i += len;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        // The first byte from 0x80 whose table entry equals cp wins; when no entry matches, '?' is
        // written.
        for (unsigned b = 0x80; b < 256; ++b) {
            if (t.toUnicode[b] == cp) {
                mapped = static_cast<char>(b);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

}  // namespace ladoris
