// The loops of linescan.cpp, compiled once for each instruction set: a file that
// includes this one first defines, in an unnamed namespace,
//   uint64_t eqMask(const char* p, char c)     bit i set when p[i] == c (i < 64)
//   uint64_t eqMask3(const char* p, char a, const char* q, char b, const char* r, char c)
//                                  bit i set when p[i] == a, q[i] == b and r[i] == c
// and LINESCAN_TARGET, the target attribute of the loops (empty for the
// compiler's default), then includes this file within the same namespace.
// It ends with kKernels, the set of loops the including file hands on
// (linescan_sets.h). (It is included inside that namespace, so it includes
// nothing itself: the including file brings <algorithm>, <cstdint>, <utility>,
// <cstring>, <string_view> and linescan_sets.h.)

inline constexpr size_t kWindow = 64;

// The bits of `cr` whose p[i + 1] and p[i + 2] are both not "*". An including
// file may bring its own (and define LINESCAN_OWN_UNSTARRED_AFTER).
#if !defined(LINESCAN_OWN_UNSTARRED_AFTER)
LINESCAN_TARGET inline uint64_t unstarredAfter(const char* p, uint64_t cr) {
    return cr & ~(eqMask(p + 1, '*') | eqMask(p + 2, '*'));
}
#endif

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
    // A search often goes on right where the line it wants stands (the blocks
    // under one header follow one another), so that line is tried first.
    if (from + h <= size && (from + h == size || t[from + h] == '\r') && equalLineAt(from + h)) {
        return from;
    }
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
        for (uint64_t bits = ends1; bits != 0; bits &= bits - 1) {
            const size_t end = w + static_cast<size_t>(__builtin_ctzll(bits));
            if (equalLineAt(end)) {
                return end - h;
            }
        }
        for (uint64_t bits = ends2; bits != 0; bits &= bits - 1) {
            const size_t end = w + kWindow + static_cast<size_t>(__builtin_ctzll(bits));
            if (equalLineAt(end)) {
                return end - h;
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

// readBlock(): the line ends and stars of 64 bytes at a time, taken line by
// line from the masks.
LINESCAN_TARGET inline ladoris::LineBlock readBlockKernel(std::string_view text, size_t start,
                                                          size_t limit, std::string_view* lines) {
    const char* t = text.data();
    const size_t size = text.size();
    ladoris::LineBlock block;
    size_t lineStart = start;
    bool star = false;  // whether the line from lineStart holds a star so far
    for (size_t w = start; w < size; w += kWindow) {
        uint64_t cr = 0;
        uint64_t stars = 0;
        if (w + kWindow <= size) {
            cr = eqMask(t + w, '\r');
            stars = eqMask(t + w, '*');
        } else {  // the last bytes, copied out so that nothing past the end is read
            char last[kWindow] = {};
            std::copy(t + w, t + size, last);
            cr = eqMask(last, '\r');
            stars = eqMask(last, '*');
        }
        for (; cr != 0; cr &= cr - 1) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctzll(cr));
            const uint64_t before = (uint64_t{1} << bit) - 1;
            star = star || (stars & before) != 0;
            stars &= ~before;  // what is left belongs to the lines after this one
            const size_t end = w + bit;
            size_t after = end + 1;
            if (after < size && t[after] == '\n') {
                ++after;  // a LF right after the CR belongs to the line end
            }
            if (star) {
                block.starred = true;
                block.next = after;
                return block;
            }
            lines[block.count++] = text.substr(lineStart, end - lineStart);
            lineStart = after;
            if (block.count == limit) {
                block.next = after;
                return block;
            }
        }
        star = star || stars != 0;  // the line runs on into the next window
    }
    // The last line, without a line end, then the empty lines of a read at the end.
    if (lineStart < size) {
        if (star) {
            block.starred = true;
            block.next = size;
            return block;
        }
        lines[block.count++] = text.substr(lineStart);
    }
    while (block.count < limit) {
        lines[block.count++] = text.substr(size);
    }
    block.next = size;
    return block;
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

// Whether the window at `w` holds the end of a line shorter than the key that
// may matter, given its CRs and its anchors (the CRs after which the line
// neither begins with a star nor holds one as its second byte: a line with a
// star is a header line, and an empty line never matters). `reach` has bits
// 1..span set, and a line shorter than the key ends at most `span` bytes after
// the CR before it (n - 1 bytes, the CR, perhaps a LF).
//
// Multiplying the anchors by `reach` adds up, for each anchor, a run of ones
// over the `span` bytes after it. While no run meets a CR the runs do not
// overlap (each ends before the anchor's next CR, which comes no later than the
// next anchor), so the product holds no CR; the first run that meets a CR is
// alone on its bits up to that CR, so the product keeps it. The product thus
// holds a CR exactly when some anchor's next line is short. Pairs that straddle
// the window's start are seen in a second product over the window shifted by
// `span` bits (span <= 32 keeps both CRs of such a pair within it).
inline bool shortLineEnds(uint64_t cr, uint64_t anchors, uint64_t lastCr, uint64_t lastAnchors,
                          unsigned span, uint64_t reach) {
    const uint64_t crAcross = (cr << span) | (lastCr >> (64 - span));
    const uint64_t anchorsAcross = (anchors << span) | (lastAnchors >> (64 - span));
    return (((anchors * reach) & cr) | ((anchorsAcross * reach) & crAcross)) != 0;
}

// kSpan: the key's length + 1 when it is known here, 0 otherwise (at most 32).
template <unsigned kSpan>
LINESCAN_TARGET ladoris::KeyLineWindows::Stretch keyLineKernel(std::string_view text, size_t from,
                                                               std::string_view key,
                                                               const size_t (&probes)[3]) {
    const char* t = text.data();
    const size_t size = text.size();
    const size_t n = key.size();
    const unsigned span = kSpan != 0 ? kSpan : static_cast<unsigned>(n + 1);
    const uint64_t reach = ((uint64_t{1} << span) - 1) << 1;
    // Lines as long as the key end at a CR with the key's bytes at the probes.
    const char* keyStart = t - n;
    const char p0 = key[probes[0]];
    const char p1 = key[probes[1]];
    const char p2 = key[probes[2]];
    // The CRs and anchors of the window before; at first a CR two bytes before
    // `from`, where a CR LF would end the line before (no LF precedes `from`, so
    // its line is measured as if one did).
    uint64_t lastCr = uint64_t{1} << 62;
    uint64_t lastAnchors = t[from] == '*' ? 0 : lastCr;
    size_t w = from;
    // A window's anchors depend on the two bytes after it.
    for (; w + kWindow + 2 <= size; w += kWindow) {
        const uint64_t cr = eqMask(t + w, '\r');
        const uint64_t anchors = unstarredAfter(t + w, cr);
        const uint64_t keyLong =
            cr & eqMask3(keyStart + w + probes[0], p0, keyStart + w + probes[1], p1,
                         keyStart + w + probes[2], p2);
        if (shortLineEnds(cr, anchors, lastCr, lastAnchors, span, reach) ||
            (keyLong != 0 && anyKeyLine(t, from, w, keyLong, key))) {
            return {lineStartBefore(text, from, w), w + kWindow};
        }
        lastCr = cr;
        lastAnchors = anchors;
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

// This file's loops, as linescan.cpp chooses among the sets.
inline constexpr ladoris::linescan::Kernels kKernels = {&findLineKernel, &readBlockKernel,
                                                        &keyLines};
