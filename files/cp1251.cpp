/*
 * Converts text between Windows-1251 bytes and UTF-8. cp1251ToUtf8 copies ASCII bytes and maps
 * each upper-half byte through kUpperHalf to a code point, which appendUtf8 writes as two or three
 * bytes. utf8ToCp1251 decodes UTF-8 sequences itself and finds each non-ASCII code point by a
 * linear search of the same table, writing "?" for anything it cannot decode or map. Both
 * directions share one table, so they keep one mapping.
 */
#include "files/cp1251.h"

#include <array>
#include <cstdint>

namespace ladoris {
namespace {

// Writes at most three bytes, which covers every table value since each fits in 16 bits; U+0410
// becomes 0xD0 0x90.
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

// The code points of the bytes 0x80 to 0xFF. The one byte the code page leaves
// undefined, 0x98, stands for U+0098, so that every byte has a code point.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

char32_t toUnicode(unsigned char b) {
    return b < 0x80 ? b : kUpperHalf[b - 0x80u];
}

}  // namespace

std::string cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    // Only a hint: upper-half bytes that map above U+07FF take three bytes, so the string may
    // still grow.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            appendUtf8(out, toUnicode(b));
        }
    }
    return out;
}

// Decodes one sequence at a time from its lead byte: 1 to 4 bytes, with each continuation byte
// adding 6 bits.
std::string utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        size_t len = 0;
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
            out += '?';
            ++i;
            continue;
        }
        // On a truncated sequence or a bad continuation byte, only the lead byte is consumed, so
        // the bytes after it are examined again as new sequences.
        bool ok = i + len <= utf8.size();
        for (size_t k = 1; ok && k < len; ++k) {
            auto bk = static_cast<unsigned char>(utf8[i + k]);
            if ((bk & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (bk & 0x3F);
            }
        }
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        i += len;
        // Code points below 0x80 are written as the same byte.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        // A linear search over the 128 entries, where the index found plus 0x80 is the byte. A
        // code point not in the table, which includes every four-byte sequence, stays "?".
        char mapped = '?';
        for (size_t b = 0; b < kUpperHalf.size(); ++b) {
            if (kUpperHalf[b] == cp) {
                mapped = static_cast<char>(0x80 + b);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

}  // namespace ladoris
