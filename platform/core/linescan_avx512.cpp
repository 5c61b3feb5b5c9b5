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

#include "platform/core/linescan.h"

namespace ladoris {
namespace {
#define LINESCAN_TARGET __attribute__((target("avx512bw")))
LINESCAN_TARGET inline __m512i load64(const char* p) {
    return _mm512_loadu_si512(p);
}
LINESCAN_TARGET inline uint64_t eqMask(const char* p, char c) {
    return _mm512_cmpeq_epi8_mask(load64(p), _mm512_set1_epi8(c));
}
LINESCAN_TARGET inline uint64_t eqMask3(const char* p, char a, const char* q, char b, const char* r,
                                        char c) {
    __mmask64 m = _mm512_cmpeq_epi8_mask(load64(p), _mm512_set1_epi8(a));
    m = _mm512_mask_cmpeq_epi8_mask(m, load64(q), _mm512_set1_epi8(b));
    return _mm512_mask_cmpeq_epi8_mask(m, load64(r), _mm512_set1_epi8(c));
}
#include "platform/core/linescan_kernels.h"
}  // namespace

namespace linescan_avx512 {
LINESCAN_TARGET size_t findLine(std::string_view text, size_t from, std::string_view line) {
    return findLineKernel(text, from, line);
}
LINESCAN_TARGET KeyLineWindows::Stretch keyLines(std::string_view text, size_t from,
                                                 std::string_view key, const size_t (&probes)[3]) {
    return ladoris::keyLines(text, from, key, probes);
}
}  // namespace linescan_avx512
}  // namespace ladoris
#endif
