/*
 * Parses the fixed fields of a fingering line. ReadFretField cuts a field of up to two bytes and
 * hands it to toInteger, which raises Error on anything but blanks, an optional sign and digits.
 * readFrets runs forEachFret over the six strings and turns that Error into an empty optional.
 */
#include "fingerings/fingeringline.h"

#include <limits>

#include "files/cp1251.h"
#include "files/error.h"

namespace ladoris {

namespace {

[[noreturn]] void notAnInteger(std::string_view field) {
    throw Error("'" + cp1251ToUtf8(field) + "' is not a valid integer value");
}

// Text to integer: optional leading blanks, an optional sign, then at least one
// decimal digit and nothing else.
int toInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Nothing left after the blanks and the sign is not a number, as with an empty field, "  " or
    // "-".
    if (i == text.size()) {
        notAnInteger(text);
    }
    // Accumulate as a negative number so that the lowest int is reachable.
    long long value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            notAnInteger(text);
        }
        value = value * 10 - (c - '0');
        if (value < static_cast<long long>(std::numeric_limits<int>::min())) {
            notAnInteger(text);
        }
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max()) {
            notAnInteger(text);
        }
    }
    return static_cast<int>(value);
}

}  // namespace

int ReadFretField(std::string_view line, int position) {
    std::string_view field;
    // A position past the line's end leaves the field empty, and a field that starts on the line's
    // last byte is one byte long.
    if (position >= 1 && static_cast<size_t>(position) <= line.size()) {
        field = line.substr(static_cast<size_t>(position - 1), 2);
    }
    return toInteger(field);
}

std::optional<std::array<int, 6>> readFrets(std::string_view line) {
    std::array<int, 6> frets{};
    try {
        forEachFret(line, [&frets](size_t k, int fret) { frets[k] = fret; });
    } catch (const Error&) {
        // The frets read before the failing field are dropped along with the array.
        return std::nullopt;
    }
    return frets;
}

}  // namespace ladoris
