#pragma once
// The loops behind linescan.h, one set for each instruction set they are
// compiled for (linescan_kernels.h, built by linescan.cpp for the compiler's
// default and by linescan_avx2.cpp and linescan_avx512.cpp for those sets);
// linescan.cpp calls the widest set the CPU can run.
#include <cstddef>
#include <string_view>

#include "platform/core/linescan.h"

namespace ladoris::linescan {

struct Kernels {
    size_t (*findLine)(std::string_view text, size_t from, std::string_view line);
    LineBlock (*readBlock)(std::string_view text, size_t start, size_t limit,
                           std::string_view* lines);
    KeyLineWindows::Stretch (*keyLines)(std::string_view text, size_t from, std::string_view key,
                                        const size_t (&probes)[3]);
};

#if defined(__x86_64__)
extern const Kernels kAvx2;
extern const Kernels kAvx512;
#endif

}  // namespace ladoris::linescan
