// The loops of linescan.cpp for CPUs with AVX2, compiled for AVX2 (a
// target attribute on each function) and called only when the CPU has it.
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
// The target attribute for these helpers and for the loops of linescan_kernels.h, which put
// LINESCAN_TARGET before each of their own functions.
#define LINESCAN_TARGET __attribute__((target("avx2")))
// An AVX2 compare covers 32 bytes, so two masks are joined: `lo` gives bits 0 to 31 and `hi` gives
// bits 32 to 63. The cast to uint32_t first keeps the sign of the int movemask out of the upper 32
// bits.
LINESCAN_TARGET inline uint64_t movemask2(__m256i lo, __m256i hi) {
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(lo))) |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(hi))) << 32;
}
LINESCAN_TARGET inline __m256i eq32(const char* p, __m256i c) {
    return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), c);
}
LINESCAN_TARGET inline uint64_t eqMask(const char* p, char c) {
    const __m256i v = _mm256_set1_epi8(c);
    return movemask2(eq32(p, v), eq32(p + 32, v));
}
LINESCAN_TARGET inline __m256i eq32x3(const char* p, __m256i a, const char* q, __m256i b,
                                      const char* r, __m256i c) {
    // The three compares ANDed together: a byte stays all ones only where p, q and r all match.
    return _mm256_and_si256(_mm256_and_si256(eq32(p, a), eq32(q, b)), eq32(r, c));
}
LINESCAN_TARGET inline uint64_t eqMask3(const char* p, char a, const char* q, char b, const char* r,
                                        char c) {
    const __m256i va = _mm256_set1_epi8(a);
    const __m256i vb = _mm256_set1_epi8(b);
    const __m256i vc = _mm256_set1_epi8(c);
    return movemask2(eq32x3(p, va, q, vb, r, vc), eq32x3(p + 32, va, q + 32, vb, r + 32, vc));
}
#include "platform/core/linescan_kernels.h"
}  // namespace

namespace linescan {
// kKernels, the loops of linescan_kernels.h as compiled here for AVX2, handed on under the name
// linescan.cpp chooses from.
const Kernels kAvx2 = kKernels;
}  // namespace linescan
}  // namespace ladoris
#endif
