#pragma once
// Searches of a whole text for the few lines that matter, without walking every
// line. The line rules are those of Lines (textfile.h): a CR ends a line, one LF
// right after a CR belongs to that line end, any other LF is an ordinary
// character; the text is already cut at its first Ctrl-Z.
//
// How it works. The text is looked at 64 bytes at a time ("a window"), and a
// few byte comparisons over the window become 64-bit masks, one bit a byte (16,
// 32 or 64 bytes per instruction: SSE2 everywhere on x86-64, AVX2 or AVX-512BW
// where the CPU has them, plain loops elsewhere). Every line of interest ends at a CR whose bit
// survives the masks, so a window whose result is zero holds none of them and
// is passed over; the rare windows that are not zero are handed back for the
// caller to walk line by line, with Lines, from a line start before them. So the
// masks only ever decide which windows are walked: they may let through windows
// with nothing in them, never hold back one with a line that matters, and the
// answers are those of the plain walk.
//
// None of these checks line lengths: use them only where noLineTooLong() holds,
// and walk the text line by line otherwise, so that a too long line is reported
// as the plain walk reports it.
#include <cstddef>
#include <string_view>

namespace ladoris {

// True when no line of `text` can be longer than `maxLine` bytes (the test is
// quick and cautious: every aligned stretch of maxLine / 2 bytes holds a CR).
bool noLineTooLong(std::string_view text, size_t maxLine);

// The start of the first line at or after `from` (a line start) that equals
// `line`, or npos. `line` must be non-empty and hold no CR.
size_t findLine(std::string_view text, size_t from, std::string_view line);

// The lines of a block: from a line start up to the first line that holds a
// "*" (a header line, or the lone star that closes a block), at most `limit` of
// them, put in `lines` (room for `limit`). As Lines reads them, a read at the
// end of the text yields empty lines; but there is no bound on the length of a
// line (use it where noLineTooLong() holds).
struct LineBlock {
    size_t count = 0;      // the lines before the starred one, or `limit` lines
    bool starred = false;  // whether the starred line was met (within `limit` + 1 lines)
    size_t next = 0;       // where the line after the last one read begins
};
LineBlock readBlock(std::string_view text, size_t start, size_t limit, std::string_view* lines);

// Windows of a text that may hold lines occurring within a key of 1..kMaxKey
// bytes: lines that end with a CR and are either shorter than the key (and
// neither begin with a "*" nor hold one as their second byte) or equal to it
// (looked at closely only where the key's bytes are at three chosen places).
// The last line of the text, which ends without a CR, and the lines near the
// start are never passed over: every walk of the text must cover them.
class KeyLineWindows {
  public:
    static constexpr size_t kMaxKey = 31;
    // The windows start at or after this position in the text.
    static constexpr size_t kMinFrom = 64;

    KeyLineWindows(std::string_view text, std::string_view key);

    struct Stretch {
        size_t from;  // a line start
        size_t to;    // every line that matters and starts at or after `from` starts before `to`
    };
    // The next stretch to walk line by line, from `from` (a line start, at least
    // kMinFrom): the lines starting before `stretch.from` hold nothing of
    // interest. The last stretch reaches the end of the text.
    Stretch next(size_t from) const;

  private:
    std::string_view text_;
    std::string_view key_;
    size_t probes_[3] = {};  // the places in the key whose bytes are compared
};

}  // namespace ladoris
