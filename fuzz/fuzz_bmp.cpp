// Fuzz target: the BMP reader on arbitrary bytes. Besides the sanitizers, a
// picture it returns must hold exactly width x height pixels within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "files/bmp.h"
#include "files/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const ladoris::Bitmap bmp = ladoris::decodeBmp(bytes);
        // An empty answer passes only with no pixels at all; the size checks below are not applied
        // to it.
        if (bmp.empty()) {
            if (!bmp.pixels.empty()) {
                std::fprintf(stderr, "empty picture with pixels\n");
                std::abort();
            }
            return 0;
        }
        // The product is formed in 64 bits so that two sides within kMaxBitmapSide cannot wrap
        // before it is compared with kMaxBitmapPixels.
        if (bmp.width > ladoris::kMaxBitmapSide || bmp.height > ladoris::kMaxBitmapSide ||
            static_cast<uint64_t>(bmp.width) * static_cast<uint64_t>(bmp.height) >
                ladoris::kMaxBitmapPixels) {
            std::fprintf(stderr, "picture beyond the limits: %dx%d\n", bmp.width, bmp.height);
            std::abort();
        }
        // Only reached within the limits, so width times height here cannot overflow size_t.
        if (bmp.pixels.size() != static_cast<size_t>(bmp.width) * static_cast<size_t>(bmp.height)) {
            std::fprintf(stderr, "%zu pixels in a %dx%d picture\n", bmp.pixels.size(), bmp.width,
                         bmp.height);
            std::abort();
        }
        // The top eight bits of every 32-bit pixel must all be set.
        for (const uint32_t pixel : bmp.pixels) {
            if ((pixel >> 24) != 0xFF) {
                std::fprintf(stderr, "pixel not opaque\n");
                std::abort();
            }
        }
    } catch (const ladoris::Error&) {
    }
    // A refusal through ladoris::Error is an accepted answer; only the abort calls above report a
    // finding.
    return 0;
}
