/*
 * Keeps a width×height grid of Rgb values in one row-major vector. set ignores points outside the
 * grid, and fillRect, hline, vline and blit all draw through it, so shapes are clipped. fromRows
 * builds images from character rows and a legend, and withDisabledImage places an image beside a
 * greyed copy.
 */
#include "tools/art/image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ladoris::art {

Image::Image(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Position is y·width + x, computed in size_t; the caller must keep (x, y) inside the grid.
std::size_t Image::index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
}

void Image::set(int x, int y, Rgb c) {
    if (contains(x, y)) {
        pixels_[index(x, y)] = c;
    }
}

// A w or h of zero or less draws nothing.
void Image::fillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            set(i, j, c);
        }
    }
}

// Both ends are included and may come in either order, so hline(5, 2, ...) covers x 2..5.
void Image::hline(int x0, int x1, int y, Rgb c) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        set(x, y, c);
    }
}

void Image::vline(int x, int y0, int y1, Rgb c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        set(x, y, c);
    }
}

// Every source pixel is copied, background included.
void Image::blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j) {
        for (int i = 0; i < src.width(); ++i) {
            set(x + i, y + j, src.at(i, j));
        }
    }
}

Image Image::mirroredHorizontally() const {
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.set(width_ - 1 - x, y, at(x, y));
        }
    }
    return out;
}

Image fromRows(const std::vector<std::string_view>& rows, const std::vector<LegendEntry>& legend) {
    const int h = static_cast<int>(rows.size());
    // Width comes from the first row, and no rows at all gives a 0×0 image.
    const int w = h == 0 ? 0 : static_cast<int>(rows.front().size());
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) != w) {
            throw std::logic_error("pixel drawing row " + std::to_string(y) +
                                   " has a wrong length");
        }
        for (int x = 0; x < w; ++x) {
            const char ch = row[static_cast<std::size_t>(x)];
            // If two entries share a symbol, the first one wins.
            const auto it = std::find_if(legend.begin(), legend.end(),
                                         [ch](const LegendEntry& e) { return e.symbol == ch; });
            if (it == legend.end()) {
                throw std::logic_error(std::string("pixel drawing uses an unknown symbol '") + ch +
                                       "'");
            }
            // Odd x + y takes the checker colour, so (1,0) gets checker and (0,0) gets colour.
            img.set(x, y, ((x + y) % 2 == 1) ? it->checker : it->colour);
        }
    }
    return img;
}

int luminance(Rgb c) {
    const int r = static_cast<int>((c >> 16) & 0xFF);
    const int g = static_cast<int>((c >> 8) & 0xFF);
    const int b = static_cast<int>(c & 0xFF);
    // The weights sum to 100, so the result stays within 0..255, and white gives 255.
    return (r * 30 + g * 59 + b * 11) / 100;
}

Image withDisabledImage(const Image& enabled, Rgb background, Rgb gray,
                        const std::function<bool(int x, int y)>& drawn) {
    const int w = enabled.width();
    const int h = enabled.height();
    Image out(2 * w, h, background);
    out.blit(enabled, 0, 0);
    // Highlights first, so that the grey drawing lies over them.
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            if (drawn(x, y)) {
                out.set(w + x + 1, y + 1, kWhite);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (drawn(x, y)) {
                out.set(w + x, y, gray);
            }
        }
    }
    return out;
}

}  // namespace ladoris::art
