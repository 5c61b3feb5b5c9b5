#pragma once
// Reading the fields of a fingering line: six two-character fields at positions
// 1, 4, 7, 10, 13 and 16, string 1 first: "00" an open string, "99" a string
// that is not played, anything else the fret.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "theory/tuning.h"  // kOpenString, kMutedString

namespace ladoris {

// The integer in the two characters of `line` from `position` (from 1); fewer
// when the line ends sooner. Optional leading blanks and sign, then decimal
// digits; anything else (also an empty field or an overflow) raises
// ladoris::Error("'<field>' is not a valid integer value"), the field in UTF-8.
int ReadFretField(std::string_view line, int position);

// Reads the six fields of `line` string by string, string 1 first, and hands
// each to `each(string, fret)` (string 0..5) as soon as it is read. A field
// that is not a number raises its error with the strings before it handed on.
template <class Each>
void forEachFret(std::string_view line, Each&& each) {
    for (std::size_t k = 0; k < 6; ++k) {
        each(k, ReadFretField(line, static_cast<int>(3 * k + 1)));
    }
}

// The six fields of `line`, string 1 first, as ReadFretField reads them; none
// when a field is not a number.
std::optional<std::array<int, 6>> readFrets(std::string_view line);

}  // namespace ladoris
