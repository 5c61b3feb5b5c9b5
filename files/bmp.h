#pragma once
// Our own reader for Windows bitmap files (.bmp). It reads what real files hold:
// 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, bit fields, RLE4 and RLE8,
// bottom-up and top-down rows, and the usual header sizes (12 for OS/2 core
// headers, 40, 52, 56, 108 and 124). Failures raise ladoris::Error with the
// program's own messages:
//   "Bitmap image is not valid"  no "BM" at the start, or a header that does not
//                                describe a bitmap we can show (also one that
//                                claims dimensions far beyond any real picture;
//                                such a header is refused before anything is
//                                allocated);
//   "Stream read error"          the data ends inside the 14-byte file header,
//                                the info header or the colour table.
// Empty data is an empty picture, and data cut short inside the pixels loads:
// the missing pixels read as zero bytes would.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace ladoris {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top-down, always opaque
    bool empty() const { return width <= 0 || height <= 0; }
};

// Largest picture we accept, in pixels (any real picture of ours is far smaller).
inline constexpr uint64_t kMaxBitmapPixels = uint64_t{1} << 24;
// Largest side, in pixels.
inline constexpr int64_t kMaxBitmapSide = 1 << 15;

Bitmap decodeBmp(std::string_view bytes);

// Loads the bitmap file that the bare name stands for in `dir` (letter case of
// the name does not matter). A name that does not lead to a regular file that
// can be opened (missing, no access, a directory or FIFO of that name) fails
// with "Cannot open file <bareName>"; otherwise decodeBmp's rules apply.
Bitmap loadBmpFile(std::string_view bareName, const std::filesystem::path& dir = ".");

}  // namespace ladoris
