#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace ladoris::art {

// 0xRRGGBB
using Rgb = std::uint32_t;

// The sixteen colours of the classic 4-bit display palette, in palette order.
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kMaroon = 0x800000;
inline constexpr Rgb kGreen = 0x008000;
inline constexpr Rgb kOlive = 0x808000;
inline constexpr Rgb kNavy = 0x000080;
inline constexpr Rgb kPurple = 0x800080;
inline constexpr Rgb kTeal = 0x008080;
inline constexpr Rgb kSilver = 0xC0C0C0;
inline constexpr Rgb kGray = 0x808080;
inline constexpr Rgb kRed = 0xFF0000;
inline constexpr Rgb kLime = 0x00FF00;
inline constexpr Rgb kYellow = 0xFFFF00;
inline constexpr Rgb kBlue = 0x0000FF;
inline constexpr Rgb kFuchsia = 0xFF00FF;
inline constexpr Rgb kAqua = 0x00FFFF;
inline constexpr Rgb kWhite = 0xFFFFFF;

// Two greys of the hand and loudspeaker glyphs that lie off the classic palette.
inline constexpr Rgb kMidGray = 0x7F7F7F;
inline constexpr Rgb kLightGray = 0xBFBFBF;

inline constexpr Rgb kStandardPalette[16] = {
    kBlack, kMaroon, kGreen, kOlive,  kNavy, kPurple,  kTeal, kSilver,
    kGray,  kRed,    kLime,  kYellow, kBlue, kFuchsia, kAqua, kWhite,
};

// A picture in true colour; (0, 0) is the top-left pixel.
class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgb fill = kBlack);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
    // Writes outside the picture are ignored, so shapes may run over its edges.
    void set(int x, int y, Rgb c);
    void fillRect(int x, int y, int w, int h, Rgb c);
    void hline(int x0, int x1, int y, Rgb c);
    void vline(int x, int y0, int y1, Rgb c);
    // Copies `src` with its top-left corner at (x, y).
    void blit(const Image& src, int x, int y);
    Image mirroredHorizontally() const;

  private:
    std::size_t index(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// Colour for one character of a pixel drawing. A legend entry may be a
// checkerboard: `checker` is used where (x + y) is odd.
struct LegendEntry {
    char symbol;
    Rgb colour;
    Rgb checker;
};

// Builds a picture from rows of characters, one character per pixel, all rows
// of the same length. Characters not in the legend are a programming error.
Image fromRows(const std::vector<std::string_view>& rows, const std::vector<LegendEntry>& legend);

// Two-image glyph: the enabled image and, to its right, its disabled form, in
// which every pixel for which `drawn(x, y)` holds is drawn grey over a white
// copy of it one pixel down and to the right, all on `background`.
Image withDisabledImage(const Image& enabled, Rgb background, Rgb gray,
                        const std::function<bool(int x, int y)>& drawn);

// Perceived brightness 0..255.
int luminance(Rgb c);

}  // namespace ladoris::art
