/*
 * Reads guitar tunings from text, writes them back, and maps between frequencies, pitches and
 * strings. A private UTF-8 decoder feeds tuningWords, which splits text at commas and Unicode
 * white space, and visibleText, which spells out unseen characters for error messages. parsePitch
 * reads one note into a MIDI number, and parsePitches turns six words, string 6 first, into an
 * OpenPitch stored string 1 first. pitchName and formatPitches write the same notation back with
 * sharps, so a parsed tuning formats to text that parses again. pitchFrequency, nearestNote and
 * nearestString work in equal temperament around a given A4.
 */
#include "theory/tuning.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace ladoris {

namespace {

// The character that starts at text[i]: its code point and its length in
// bytes; a length of 0 for a byte that begins no UTF-8 character.
struct Character {
    char32_t code;
    std::size_t length;
};

// A length of 0 means the byte at i starts no valid character, and code then holds that raw byte.
// Callers step over it one byte at a time.
Character decode(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        return {c, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    // C0, C1 and F5-FF never lead a valid sequence, and continuation bytes 80-BF are no lead
    // either, so all of these fall to the else branch.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07u;
    } else {
        return {c, 0};
    }
    // A sequence cut off by the end of the text is treated as a bad lead byte, not read past the
    // end.
    if (i + length > text.size()) {
        return {c, 0};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0u) != 0x80u) {
            return {c, 0};
        }
        code = (code << 6) | (b & 0x3Fu);
    }
    // Indexed by length, this is the smallest code each length may carry. E0 80 80 decodes to 0,
    // which is below 0x800, so that overlong form is rejected.
    constexpr char32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLowest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {c, 0};  // overlong, a surrogate, or past the last code point
    }
    return {code, length};
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Characters that show as nothing or as a blank: controls, spaces, and the
// format characters and fillers that a text editor draws as nothing.
bool isInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x34F || c == 0x61C ||
           c == 0x115F || c == 0x1160 || c == 0x1680 || c == 0x17B4 || c == 0x17B5 ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
           c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0x1D173 && c <= 0x1D17A) ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

// Emits exactly `digits` uppercase hex digits, most significant first, and drops any higher bits.
// For example, hex(0xA0, 4) gives "00A0".
std::string hex(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xFu];
    }
    return out;
}

}  // namespace

std::vector<std::string> tuningWords(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const Character c = decode(text, i);
        // An undecodable byte still advances by one and is kept inside the current word, so
        // invalid input stays visible to parsePitch's message.
        const std::size_t length = std::max<std::size_t>(c.length, 1);
        // The separator test needs a decoded character, so a stray byte equal to an A0
        // continuation is not taken for a no-break space. In "E2\xC2\xA0A2", C2 A0 decodes to
        // U+00A0 and the text splits into "E2" and "A2".
        if (c.length > 0 && (c.code == ',' || isWhiteSpace(c.code))) {
            // Runs of separators, leading or trailing, produce no empty words.
            if (!word.empty()) {
                out.push_back(word);
                word.clear();
            }
        } else {
            word.append(text.substr(i, length));
        }
        i += length;
    }
    if (!word.empty()) {
        out.push_back(word);
    }
    return out;
}

std::string visibleText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const Character c = decode(text, i);
        if (c.length == 0) {
            // The raw byte, for example \xFF, is shown and the scan resumes at the next byte.
            out += "\\x" + hex(c.code, 2);
            ++i;
            continue;
        }
        if (c.code < 0x80) {
            switch (c.code) {
                case 0:
                    out += "\\0";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\v':
                    out += "\\v";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                default:
                    if (c.code < 0x20 || c.code == 0x7F) {
                        out += "\\x" + hex(c.code, 2);
                    } else {
                        out += static_cast<char>(c.code);
                    }
            }
        } else if (isInvisible(c.code)) {
            // The codes isInvisible accepts reach at most 0xE0FFF, so four digits, or five above
            // 0xFFFF, hold each of them.
            out += "U+" + hex(c.code, c.code > 0xFFFF ? 5 : 4);
        } else {
            out.append(text.substr(i, c.length));
        }
        i += c.length;
    }
    return out;
}

int parsePitch(std::string_view text) {
    // Semitones above C of the letters A..H; H is B.
    constexpr int kLetter[8] = {9, 11, 0, 2, 4, 5, 7, 11};
    const auto bad = [&] {
        return TuningError(
            "unknown note \"" + visibleText(text) +
            "\": write a letter A-G (H is taken as B), an optional # or b and an octave, "
            "as in \"Eb2\" or \"C#3\"");
    };
    std::size_t i = 0;
    // An empty text is tested as '?', which fails the letter check. The letter is
    // case-insensitive, but the flat sign below must be a lowercase b.
    const char letter =
        static_cast<char>(std::toupper(static_cast<unsigned char>(text.empty() ? '?' : text[0])));
    if (letter < 'A' || letter > 'H') {
        throw bad();
    }
    int pitch = kLetter[letter - 'A'];
    ++i;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        // "Cb4" gives 0 - 1 and "B#3" gives 11 + 1. The octave arithmetic then lands them on B3
        // (59) and C4 (60).
        pitch += text[i] == '#' ? 1 : -1;
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    i += negative ? 1 : 0;
    // After the optional '-', exactly one or two characters must remain, and the loop checks that
    // they are digits. "E" and "E123" are both rejected.
    if (i == text.size() || text.size() - i > 2) {
        throw bad();
    }
    int octave = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            throw bad();
        }
        octave = octave * 10 + (text[i] - '0');
    }
    // Octave -1 starts at 0, so "Eb2" is 12 * 3 + 3 = 39 and "C#3" is 12 * 4 + 1 = 49.
    return 12 * ((negative ? -octave : octave) + 1) + pitch;
}

OpenPitch parsePitches(std::string_view text) {
    const std::vector<std::string> pitches = tuningWords(text);
    if (pitches.size() != 6) {
        throw TuningError("a tuning is six pitches, string 6 first (\"D2 A2 D3 G3 B3 E4\"), not " +
                          std::to_string(pitches.size()));
    }
    OpenPitch open{};
    for (std::size_t k = 0; k < 6; ++k) {
        // Word k names string 6 - k, so the first word lands in open[5] and the last in open[0].
        const int string = 6 - static_cast<int>(k);
        const int pitch = parsePitch(pitches[k]);
        // The range test runs after parsing, so an accidental that crosses C1 or C6 is caught
        // here. "Cb1" is 23, which is below C1.
        if (pitch < kLowestPitch || pitch > kHighestPitch) {
            throw TuningError("string " + std::to_string(string) + " at " + pitches[k] + " is " +
                              (pitch < kLowestPitch ? "below C1" : "above C6") +
                              ": every string must lie from C1 to C6");
        }
        open[static_cast<std::size_t>(string - 1)] = pitch;
    }
    return open;
}

std::string pitchName(int pitch) {
    static constexpr const char* kNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                               "F#", "G",  "G#", "A",  "A#", "B"};
    // Floor division, so that pitches below C-1 keep their letter.
    const int octave = (pitch >= 0 ? pitch / 12 : (pitch - 11) / 12) - 1;
    // With the floored octave, note is always 0..11. Pitch 40 gives octave 2 and note 4, "E2".
    // Pitch -1 gives octave -2 and note 11, "B-2".
    const int note = pitch - 12 * (octave + 1);
    return std::string(kNames[note]) + std::to_string(octave);
}

std::string formatPitches(const OpenPitch& openPitch) {
    std::string text;
    // Counts down from the last index so that string 6 (open[5]) is written first, matching what
    // parsePitches reads.
    for (std::size_t k = openPitch.size(); k-- > 0;) {
        text += pitchName(openPitch[k]);
        if (k > 0) {
            text += ' ';
        }
    }
    return text;
}

std::string tuningWithCapo(std::string_view tuningName, int capo) {
    std::string text(tuningName);
    // A capo of zero or below leaves the name unchanged, and an empty name gets no leading ", ".
    if (capo > 0) {
        text += (text.empty() ? "" : ", ") + std::string("каподастр ") + std::to_string(capo);
    }
    return text;
}

double pitchFrequency(double pitch, double a4) {
    return a4 * std::exp2((pitch - 69.0) / 12.0);
}

NoteReading nearestNote(double frequency, double a4) {
    if (!(frequency > 0.0) || !std::isfinite(frequency) || !(a4 > 0.0) || !std::isfinite(a4)) {
        throw std::invalid_argument("a frequency and A4 must be positive numbers of hertz");
    }
    // A fractional MIDI number: 445 Hz at A4 = 440 gives about 69.1956.
    const double pitch = 69.0 + 12.0 * std::log2(frequency / a4);
    double nearest = std::floor(pitch + 0.5);
    // floor(pitch + 0.5) can round past pitch + 0.5 in floating point. These two steps keep pitch
    // - nearest in [-0.5, 0.5), so cents stays in [-50, 50). With 445 Hz the result is pitch 69 at
    // about +19.56 cents.
    if (pitch - nearest >= 0.5) {  // what rounding may leave at a half
        nearest += 1.0;
    } else if (pitch - nearest < -0.5) {
        nearest -= 1.0;
    }
    return {static_cast<int>(nearest), (pitch - nearest) * 100.0};
}

int nearestString(const OpenPitch& tuning, double pitch) {
    if (!std::isfinite(pitch)) {
        throw std::invalid_argument("a pitch must be a finite number");
    }
    int best = 6;
    for (int s = 6; s >= 1; --s) {
        const auto i = static_cast<std::size_t>(s - 1);
        const auto b = static_cast<std::size_t>(best - 1);
        // The strict < keeps the string found first, and the scan runs from 6 down. In standard
        // tuning, 42.5 lies 2.5 from both E2 and A2, and string 6 is kept.
        if (std::abs(tuning[i] - pitch) < std::abs(tuning[b] - pitch)) {
            best = s;
        }
    }
    return best;
}

}  // namespace ladoris
