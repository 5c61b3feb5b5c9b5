#pragma once
// Reading the fields of a fingering line: six two-character fields at positions
// 1, 4, 7, 10, 13 and 16, string 1 first: "00" an open string, "99" a string
// that is not played, anything else the fret.
#include <array>
#include <optional>
#include <string_view>

#include "theory/tuning.h"  // kOpenString, kMutedString

namespace ladoris {

// The integer in the two characters of `line` from `position` (from 1); fewer
// when the line ends sooner. Optional leading blanks and sign, then decimal
// digits; anything else (also an empty field or an overflow) raises
// ladoris::Error("'<field>' is not a valid integer value"), the field in UTF-8.
int ReadFretField(std::string_view line, int position);

// The six fields of `line`, string 1 first, as ReadFretField reads them; none
// when a field is not a number.
std::optional<std::array<int, 6>> readFrets(std::string_view line);

// Left edge of the finger mark for a string pressed at `fret`: 35 * fret + 28.
int fingerMarkLeft(int fret);

}  // namespace ladoris
