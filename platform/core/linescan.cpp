/*
 * Selects, once during static initialisation, the widest set of line-scanning kernels the CPU
 * allows and forwards findLine, readBlock and KeyLineWindows::next to that set. The 64-byte mask
 * helpers defined here, in SSE2 or as plain loops, come before the include of linescan_kernels.h,
 * and kKernels is the fallback used when no wider set is chosen. noLineTooLong is the cheap
 * precondition test for using any of the scans. KeyLineWindows picks three key positions for the
 * kernels to compare.
 */
#include "platform/core/linescan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/core/linescan_sets.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ladoris {

namespace {
#if defined(__SSE2__)
// Packs four 16-byte compare results into one 64-bit mask: bit i stands for byte i of the 64-byte
// window.
inline uint64_t movemask4(__m128i a, __m128i b, __m128i c, __m128i d) {
    return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(a))) |
           static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b))) << 16 |
           static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(c))) << 32 |
           static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << 48;
}
inline __m128i eq16(const char* p, __m128i c) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), c);
}
// Sets bit i when p[i] equals c, for i in 0..63; all 64 bytes from p are read.
inline uint64_t eqMask(const char* p, char c) {
    const __m128i v = _mm_set1_epi8(c);
    return movemask4(eq16(p, v), eq16(p + 16, v), eq16(p + 32, v), eq16(p + 48, v));
}
inline __m128i eq16x3(const char* p, __m128i a, const char* q, __m128i b, const char* r,
                      __m128i c) {
    return _mm_and_si128(_mm_and_si128(eq16(p, a), eq16(q, b)), eq16(r, c));
}
// Sets bit i only when p[i] == a, q[i] == b and r[i] == c all hold, so three byte positions are
// tested in one mask.
inline uint64_t eqMask3(const char* p, char a, const char* q, char b, const char* r, char c) {
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    return movemask4(eq16x3(p, va, q, vb, r, vc), eq16x3(p + 16, va, q + 16, vb, r + 16, vc),
                     eq16x3(p + 32, va, q + 32, vb, r + 32, vc),
                     eq16x3(p + 48, va, q + 48, vb, r + 48, vc));
}
#else
// Plain loops that give the same bit layout as the SSE2 versions.
inline uint64_t eqMask(const char* p, char c) {
    uint64_t bits = 0;
    for (int i = 0; i < 64; ++i) {
        bits |= static_cast<uint64_t>(p[i] == c) << i;
    }
    return bits;
}
inline uint64_t eqMask3(const char* p, char a, const char* q, char b, const char* r, char c) {
    uint64_t bits = 0;
    for (int i = 0; i < 64; ++i) {
        bits |= static_cast<uint64_t>(p[i] == a && q[i] == b && r[i] == c) << i;
    }
    return bits;
}
#endif
#define LINESCAN_TARGET
#include "platform/core/linescan_kernels.h"

// The widest loops the CPU can run: AVX-512, AVX2, else this file's own.
// LADORIS_LINESCAN=avx2 or =sse2 narrows the choice, so that the tests can run
// each set's loops on any machine.
const linescan::Kernels& widestKernels() {
#if defined(__x86_64__)
    const char* const narrowedTo = std::getenv("LADORIS_LINESCAN");
    // allowed(below) is false only when the variable equals `below` exactly; e.g. =sse2 rules out
    // AVX2 and with it AVX-512, which leaves kKernels, while =avx2 keeps AVX2 but not AVX-512.
    const auto allowed = [&](const char* below) {
        return narrowedTo == nullptr || std::strcmp(narrowedTo, below) != 0;
    };
    if (__builtin_cpu_supports("avx2") && allowed("sse2")) {
        return __builtin_cpu_supports("avx512bw") && allowed("avx2") ? linescan::kAvx512
                                                                     : linescan::kAvx2;
    }
#endif
    return kKernels;
}
// Fixed at static initialisation, so the environment variable is read only once.
const linescan::Kernels& kChosen = widestKernels();
}  // namespace

bool noLineTooLong(std::string_view text, size_t maxLine) {
    const size_t stretch = maxLine / 2;
    // A text no longer than maxLine cannot hold a longer line.
    if (text.size() <= maxLine) {
        return true;
    }
    // A line of more than maxLine bytes covers a whole aligned stretch.
    for (size_t at = 0; at + stretch <= text.size(); at += stretch) {
        // Any CR-free run longer than maxLine covers a whole aligned stretch; e.g. with maxLine
        // 100 and stretch 50, a run over 30..130 covers 50..99, so the first stretch without a CR
        // returns false.
        if (std::memchr(text.data() + at, '\r', stretch) == nullptr) {
            return false;
        }
    }
    return true;
}

size_t findLine(std::string_view text, size_t from, std::string_view line) {
    return kChosen.findLine(text, from, line);
}

LineBlock readBlock(std::string_view text, size_t start, size_t limit, std::string_view* lines) {
    return kChosen.readBlock(text, start, limit, lines);
}

KeyLineWindows::KeyLineWindows(std::string_view text, std::string_view key)
    : text_(text), key_(key) {
    // The probes: the places of the key with the bytes that fingering lines hold
    // least, by a rough guess: a blank at every third place, "0" and "9" often.
    const auto rarity = [](char c) { return c == ' ' ? 0 : c == '0' ? 1 : c == '9' ? 2 : 3; };
    size_t taken = 0;
    for (int r = 3; r >= 0 && taken < 3; --r) {
        for (size_t i = 0; i < key.size() && taken < 3; ++i) {
            if (rarity(key[i]) == r) {
                probes_[taken++] = i;
            }
        }
    }
    // The remaining probes repeat probes_[0]; e.g. key "ab" gives probes 0, 1, 0.
    for (; taken < 3; ++taken) {  // a key of one or two bytes
        probes_[taken] = probes_[0];
    }
}

KeyLineWindows::Stretch KeyLineWindows::next(size_t from) const {
    return kChosen.keyLines(text_, from, key_, probes_);
}

}  // namespace ladoris
