// The loops of linescan.cpp for CPUs with AVX-512BW, compiled for AVX-512BW
// (a target attribute on each function) and called only when the CPU has it: a compare of 64 bytes
// gives a window's mask.
#if defined(__x86_64__)
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/core/linescan_sets.h"

namespace ladoris {
namespace {
#define LINESCAN_TARGET __attribute__((target("avx512bw")))
LINESCAN_TARGET inline __m512i load64(const char* p) {
    return _mm512_loadu_si512(p);
}
LINESCAN_TARGET inline uint64_t eqMask(const char* p, char c) {
    return _mm512_cmpeq_epi8_mask(load64(p), _mm512_set1_epi8(c));
}
// The three differences ORed together are zero where all three bytes are equal.
LINESCAN_TARGET inline uint64_t eqMask3(const char* p, char a, const char* q, char b, const char* r,
                                        char c) {
    const __m512i diff = _mm512_ternarylogic_epi64(_mm512_xor_si512(load64(p), _mm512_set1_epi8(a)),
                                                   _mm512_xor_si512(load64(q), _mm512_set1_epi8(b)),
                                                   _mm512_xor_si512(load64(r), _mm512_set1_epi8(c)),
                                                   0xFE);  // a | b | c
    return _mm512_testn_epi8_mask(diff, diff);
}
#define LINESCAN_OWN_UNSTARRED_AFTER
LINESCAN_TARGET inline uint64_t unstarredAfter(const char* p, uint64_t cr) {
    const __m512i star = _mm512_set1_epi8('*');
    // Zero where a star is one or two bytes on.
    const __m512i next = _mm512_min_epu8(_mm512_xor_si512(load64(p + 1), star),
                                         _mm512_xor_si512(load64(p + 2), star));
    return _mm512_mask_test_epi8_mask(cr, next, next);
}
#include "platform/core/linescan_kernels.h"
}  // namespace

namespace linescan {
const Kernels kAvx512 = kKernels;
}  // namespace linescan
}  // namespace ladoris
#endif
