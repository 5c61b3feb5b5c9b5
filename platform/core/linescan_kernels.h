// The loops of linescan.cpp, compiled once for each instruction set: a file that
// includes this one first defines, in an unnamed namespace,
//   uint64_t eqMask(const char* p, char c)     bit i set when p[i] == c (i < 64)
//   uint64_t eqMask3(const char* p, char a, const char* q, char b, const char* r, char c)
//                                  bit i set when p[i] == a, q[i] == b and r[i] == c
// and LINESCAN_TARGET, the target attribute of the loops (empty for the
// compiler's default), then includes this file within the same namespace.
// (It is included inside that namespace, so it includes nothing itself: the
// including file brings <algorithm>, <cstdint>, <utility>, <cstring>, <string_view> and
// linescan.h.)

inline constexpr size_t kWindow = 64;

// Whether a line begins at `p`, judged from the bytes around it; `from` is
// known to be a line start. A CR ends a line; one LF right after it belongs to
// the line end.
inline bool lineStartsAt(const char* t, size_t p, size_t from) {
    if (p == from || p == 0) {
        return true;
    }
    if (t[p - 1] == '\r') {
        return t[p] != '\n';
    }
    return t[p - 1] == '\n' && p >= 2 && t[p - 2] == '\r';
}

LINESCAN_TARGET inline size_t findLineKernel(std::string_view text, size_t from,
                                             std::string_view line) {
    const char* t = text.data();
    const size_t h = line.size();
    const size_t size = text.size();
    const auto equalLineAt = [&](size_t end) {  // a line equal to `line` ends at `end`
        const size_t p = end - h;
        return lineStartsAt(t, p, from) && std::memcmp(t + p, line.data(), h) == 0;
    };
    // A window of possible line ends: a CR there, the line's first and last
    // bytes where they would be.
    // Two windows a round, tested at once.
    const char first = line[0];
    const char last = line[h - 1];
    size_t w = from + h;
    for (; w + 2 * kWindow <= size; w += 2 * kWindow) {
        const uint64_t ends1 = eqMask3(t + w, '\r', t + w - h, first, t + w - 1, last);
        const uint64_t ends2 =
            eqMask3(t + w + kWindow, '\r', t + w + kWindow - h, first, t + w + kWindow - 1, last);
        if ((ends1 | ends2) == 0) {
            continue;
        }
        for (const auto& [ends, at] : {std::pair{ends1, w}, std::pair{ends2, w + kWindow}}) {
            for (uint64_t bits = ends; bits != 0; bits &= bits - 1) {
                const size_t end = at + static_cast<size_t>(__builtin_ctzll(bits));
                if (equalLineAt(end)) {
                    return end - h;
                }
            }
        }
    }
    for (size_t end = w; end <= size; ++end) {
        if ((end == size || t[end] == '\r') && equalLineAt(end)) {
            return end - h;
        }
    }
    return std::string_view::npos;
}

// Shifts that spread a bit over k places (1 <= k <= 64): doubling the width
// while it fits, then the rest; unneeded steps shift by 0.
struct SpreadSteps {
    unsigned char step[6] = {};
    constexpr explicit SpreadSteps(size_t k) {
        size_t covered = 1;
        for (unsigned char& s : step) {
            const size_t add = covered < k - covered ? covered : k - covered;
            s = static_cast<unsigned char>(add);
            covered += add;
        }
    }
};

// Bit i set when a bit of `bits` lies 1..k places below i.
inline uint64_t followers(uint64_t bits, const SpreadSteps& steps) {
    uint64_t spread = bits << 1;
    for (const unsigned char s : steps.step) {
        spread |= spread << s;
    }
    return spread;
}

// The start of the line that runs into position `w` (after the last CR before
// it, and after `from` in any case).
inline size_t lineStartBefore(std::string_view text, size_t from, size_t w) {
    for (size_t i = w; i > from; --i) {
        if (text[i - 1] == '\r') {
            // A LF right after it belongs to the line end.
            return i < text.size() && text[i] == '\n' ? i + 1 : i;
        }
    }
    return from;
}

// Whether one of the CRs in `ends` (bits of the window at `w`) ends a line equal
// to `key`; such lines start at or after `from`.
inline bool anyKeyLine(const char* t, size_t from, size_t w, uint64_t ends, std::string_view key) {
    for (; ends != 0; ends &= ends - 1) {
        const size_t end = w + static_cast<size_t>(__builtin_ctzll(ends));
        if (end >= from + key.size() && lineStartsAt(t, end - key.size(), from) &&
            std::memcmp(t + end - key.size(), key.data(), key.size()) == 0) {
            return true;
        }
    }
    return false;
}

// What one window of keyLineKernel() holds.
struct WindowLook {
    uint64_t cr;          // its CRs
    uint64_t shortLines;  // the ends of lines shorter than the key, without a star
    uint64_t keyLong;     // the ends of lines that may equal the key
};

// Looks at the window at `w`; `lastCr` holds the CRs of the window before,
// `starCarry` whether the line running into the window holds a star (updated
// for the next window).
template <size_t kSpan>
LINESCAN_TARGET inline WindowLook lookAt(const char* t, size_t w, std::string_view key,
                                         const size_t (&probes)[3], const SpreadSteps& steps,
                                         uint64_t lastCr, uint64_t& starCarry) {
    const size_t n = key.size();
    // A line shorter than the key ends at most `span` bytes after the CR before
    // it: n - 1 bytes, the CR, perhaps a LF.
    const size_t span = kSpan != 0 ? kSpan : n + 1;
    const uint64_t cr = eqMask(t + w, '\r');
    const uint64_t star = eqMask(t + w, '*');
    // Lines as long as the key, with the key's bytes at the three probes.
    const char* keyStart = t + w - n;
    const uint64_t keyLong =
        cr & eqMask3(keyStart + probes[0], key[probes[0]], keyStart + probes[1], key[probes[1]],
                     keyStart + probes[2], key[probes[2]]);
    // Lines shorter than the key: a CR at most `span` bytes after another, in
    // this window or in the one before, whose CR at bit q reaches up to bit
    // q + span - 64 of this one: with spill's bit j standing for
    // q = 63 - span + j, the bits below the highest j (none when spill holds
    // bit 0 at most).
    uint64_t near = followers(cr, steps);
    const uint64_t spill = lastCr >> (63 - span);
    near |= (~uint64_t{0} >> __builtin_clzll(spill | 1)) >> 1;
    // Lines with a star: adding a star's bit to the run of non-CR bits it is in
    // carries into the CR that ends its line (or out of the window, into the
    // next one).
    const unsigned __int128 sum = static_cast<unsigned __int128>(~cr) + star + starCarry;
    starCarry = static_cast<uint64_t>(sum >> 64);
    const uint64_t starLines = static_cast<uint64_t>(sum) & cr;
    return {cr, cr & near & ~starLines, keyLong};
}

// kSpan: the key's length + 1 when it is known here, 0 otherwise.
template <size_t kSpan>
LINESCAN_TARGET ladoris::KeyLineWindows::Stretch keyLineKernel(std::string_view text, size_t from,
                                                               std::string_view key,
                                                               const size_t (&probes)[3]) {
    const char* t = text.data();
    const size_t size = text.size();
    const SpreadSteps steps(kSpan != 0 ? kSpan : key.size() + 1);
    // Whether the window at `w` holds a line that matters.
    const auto matters = [&](size_t w, const WindowLook& look) {
        return look.shortLines != 0 || anyKeyLine(t, from, w, look.keyLong, key);
    };
    // The CRs of the window before; at first one two bytes before `from`,
    // where a CR LF would end the line before (no LF precedes `from`, so its
    // line is measured as if one did).
    uint64_t lastCr = uint64_t{1} << 62;
    uint64_t starCarry = 0;
    size_t w = from;
    // Two windows a round, tested at once.
    for (; w + 2 * kWindow <= size; w += 2 * kWindow) {
        const WindowLook look1 = lookAt<kSpan>(t, w, key, probes, steps, lastCr, starCarry);
        const WindowLook look2 =
            lookAt<kSpan>(t, w + kWindow, key, probes, steps, look1.cr, starCarry);
        if ((look1.shortLines | look1.keyLong | look2.shortLines | look2.keyLong) != 0) {
            if (matters(w, look1)) {
                return {lineStartBefore(text, from, w), w + kWindow};
            }
            if (matters(w + kWindow, look2)) {
                return {lineStartBefore(text, from, w + kWindow), w + 2 * kWindow};
            }
        }
        lastCr = look2.cr;
    }
    for (; w + kWindow <= size; w += kWindow) {
        const WindowLook look = lookAt<kSpan>(t, w, key, probes, steps, lastCr, starCarry);
        if ((look.shortLines | look.keyLong) != 0 && matters(w, look)) {
            return {lineStartBefore(text, from, w), w + kWindow};
        }
        lastCr = look.cr;
    }
    return {lineStartBefore(text, from, w), size};
}

// The windows for a key; 17 bytes (six fret fields of two digits) is the key
// nearly always typed, and a loop whose shifts are constants is quicker.
LINESCAN_TARGET inline ladoris::KeyLineWindows::Stretch keyLines(std::string_view text, size_t from,
                                                                 std::string_view key,
                                                                 const size_t (&probes)[3]) {
    return key.size() == 17 ? keyLineKernel<18>(text, from, key, probes)
                            : keyLineKernel<0>(text, from, key, probes);
}
