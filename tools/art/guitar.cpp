// The about window's picture: an acoustic guitar with a sunburst top lying on
// its side, headstock to the left, on a light grey ground. Drawn from simple
// shapes and supersampled for smooth edges.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/art/pictures.h"

namespace ladoris::art {

namespace {

struct Colour {
    double r, g, b;
};

Colour rgb(Rgb c) {
    return {static_cast<double>((c >> 16) & 0xFF), static_cast<double>((c >> 8) & 0xFF),
            static_cast<double>(c & 0xFF)};
}

Colour mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scale(Colour a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Smooth minimum of two distance-like values: rounds the waist of the body.
double smin(double a, double b, double k) {
    const double h = std::clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return b + (a - b) * h - k * h * (1.0 - h);
}

double noise(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFF) / 65535.0;
}

// Geometry, in picture pixels.
constexpr double kAxis = 96.0;  // the guitar's centre line
constexpr double kNutX = 74.0;
constexpr double kSaddleX = 392.0;
constexpr double kScale = kSaddleX - kNutX;
constexpr double kHoleX = 300.0;
constexpr double kHoleR = 19.0;

// Signed distance (in pixels, negative inside) to the body outline.
double bodyDistance(double x, double y) {
    const double upper = std::hypot((x - 262.0) / 1.0, (y - kAxis) / 0.93) - 56.0;
    const double lower = std::hypot((x - 366.0) / 1.0, (y - kAxis) / 0.97) - 76.0;
    return smin(upper, lower, 22.0);
}

double fretX(int n) {
    return kNutX + kScale * (1.0 - std::pow(2.0, -n / 12.0));
}

constexpr double kFretboardEnd = 278.0;

double neckHalfWidth(double x) {
    return 10.5 + (x - kNutX) / (kFretboardEnd - kNutX) * 4.5;
}

// Headstock outline: widens to the left of the nut, with a cut end.
bool inHeadstock(double x, double y) {
    if (x < 8.0 || x > kNutX) {
        return false;
    }
    const double t = (kNutX - x) / (kNutX - 8.0);
    const double half = 12.0 + 6.0 * std::min(1.0, t * 3.0);
    const double dy = std::abs(y - kAxis);
    // The far end is cut at a slant on both sides.
    return dy < half && x > 8.0 + (dy / half) * 8.0;
}

double stringY(int s, double x) {
    // Six strings, spread wider at the bridge than at the nut.
    const double nutSpread = 7.5;
    const double bridgeSpread = 10.5;
    double spread =
        nutSpread + (bridgeSpread - nutSpread) * std::clamp((x - kNutX) / kScale, 0.0, 1.0);
    if (x < kNutX) {
        // Over the headstock the strings fan out to their posts.
        spread = nutSpread + 3.0 * (kNutX - x) / (kNutX - 18.0);
    }
    return kAxis + (s - 3.5) / 2.5 * spread;
}

Colour sample(double x, double y) {
    // Ground: light grey, a little lighter towards the upper left.
    Colour c = mix(rgb(0xDCDCDC), rgb(0xC4C4C4), (x / 460.0 + y / 185.0) * 0.5);

    // Soft shadow of the guitar, cast down and to the right.
    {
        const double sx = x - 5.0;
        const double sy = y - 7.0;
        double d = bodyDistance(sx, sy);
        if (sx > 8.0 && sx < 250.0) {
            d = std::min(d, std::abs(sy - kAxis) - neckHalfWidth(std::max(sx, kNutX)) - 2.0);
        }
        c = scale(c, 1.0 - 0.22 * (1.0 - smoothstep(-4.0, 10.0, d)));
    }

    // Body: sunburst from a dark edge to an amber centre, with cream binding.
    const double d = bodyDistance(x, y);
    if (d < 0.0) {
        const double depth = std::clamp(-d / 60.0, 0.0, 1.0);
        const Colour edge = rgb(0x1C0A04);
        const Colour red = rgb(0x6A2208);
        const Colour orange = rgb(0xC2661A);
        const Colour amber = rgb(0xEDB04A);
        Colour top = mix(edge, red, smoothstep(0.0, 0.18, depth));
        top = mix(top, orange, smoothstep(0.15, 0.45, depth));
        top = mix(top, amber, smoothstep(0.4, 0.85, depth));
        // Spruce grain along the guitar.
        const double grain = 0.94 + 0.06 * std::sin(y * 2.3 + std::sin(x * 0.05) * 1.5) +
                             0.03 * (noise(static_cast<int>(x / 6.0), static_cast<int>(y)) - 0.5);
        top = scale(top, grain);
        // Varnish sheen: a soft highlight on the lower bout.
        const double gx = (x - 350.0) / 40.0;
        const double gy = (y - 62.0) / 16.0;
        top = mix(top, rgb(0xFFF4D8), 0.35 * std::exp(-(gx * gx + gy * gy)));
        c = top;
        if (d > -2.2) {
            c = d > -0.8 ? rgb(0x2A160C) : rgb(0xEFE3C4);
        }
    }

    // Sound hole with its rosette.
    const double hole = std::hypot(x - kHoleX, y - kAxis);
    if (hole < kHoleR + 7.0 && d < 0.0) {
        if (hole < kHoleR) {
            c = mix(rgb(0x0A0604), rgb(0x2A1A10), smoothstep(kHoleR * 0.2, kHoleR, hole) * 0.6);
        } else if (hole < kHoleR + 1.3) {
            c = rgb(0x3A2010);
        } else if (hole < kHoleR + 2.6 || (hole > kHoleR + 4.8 && hole < kHoleR + 6.0)) {
            c = rgb(0xEADBB8);
        } else if (hole > kHoleR + 2.6 && hole < kHoleR + 4.8) {
            const double a = std::atan2(y - kAxis, x - kHoleX);
            c = (static_cast<int>(std::floor(a * 24.0 / 3.14159265)) % 2 == 0) ? rgb(0x4A2A14)
                                                                               : rgb(0x8A5A2A);
        }
    }

    // Pickguard, dark tortoiseshell, beside the sound hole.
    {
        const double px = (x - 318.0) / 26.0;
        const double py = (y - 139.0) / 15.0;
        if (px * px + py * py < 1.0 && hole > kHoleR + 7.0 && d < -3.0) {
            const double n = noise(static_cast<int>(x / 3.0), static_cast<int>(y / 3.0));
            c = mix(rgb(0x2A1208), rgb(0x6A3012), n * 0.8);
        }
    }

    // Bridge with its saddle and pins.
    {
        const double bx = std::abs(x - (kSaddleX + 4.0));
        const double by = std::abs(y - kAxis);
        const double wing = by > 20.0 ? 7.0 - (by - 20.0) * 0.35 : 8.0;
        if (by < 30.0 && bx < wing) {
            c = mix(rgb(0x24140C), rgb(0x3C2414), noise(static_cast<int>(x), static_cast<int>(y)));
            if (std::abs(x - kSaddleX) < 1.2 && by < 17.0) {
                c = rgb(0xF4EEDC);
            }
            for (int s = 1; s <= 6; ++s) {
                if (std::hypot(x - (kSaddleX + 7.0), y - stringY(s, kSaddleX)) < 1.6) {
                    c = rgb(0xF0EAD8);
                }
            }
        }
    }

    // Neck: dark rosewood fretboard with nickel frets and pearl dots.
    if (x >= kNutX && x <= kFretboardEnd && std::abs(y - kAxis) < neckHalfWidth(x)) {
        const double edge = neckHalfWidth(x) - std::abs(y - kAxis);
        c = mix(rgb(0x2E1A10), rgb(0x40261A),
                noise(static_cast<int>(x / 4.0), static_cast<int>(y)));
        if (edge < 1.0) {
            c = rgb(0xE8DCC0);  // binding
        }
        for (int n = 1; n <= 19; ++n) {
            if (std::abs(x - fretX(n)) < 0.8) {
                c = mix(rgb(0xD8D8D8), rgb(0x8A8A8A), (y - kAxis + 12.0) / 24.0);
            }
        }
        for (const int n : {3, 5, 7, 9, 12, 15, 17}) {
            const double mx = (fretX(n - 1) + fretX(n)) / 2.0;
            const double off = n == 12 ? 5.0 : 0.0;
            if (std::hypot(x - mx, y - kAxis - off) < 2.0 ||
                (n == 12 && std::hypot(x - mx, y - kAxis + off) < 2.0)) {
                c = rgb(0xF2F0E8);
            }
        }
    }

    // Headstock with six tuners, three a side, and their string posts.
    for (int i = 0; i < 3; ++i) {
        const double tx = 26.0 + 16.0 * i;
        const double gap = std::abs(y - kAxis);
        // The tuner shafts and the keys beyond the headstock's edge.
        if (std::abs(x - tx) < 1.5 && gap > 14.0 && gap < 24.0) {
            c = mix(rgb(0x9A9A9A), rgb(0x505050), (x - tx + 1.5) / 3.0);
        }
        const double key = std::hypot((x - tx) / 5.0, (gap - 27.5) / 4.0);
        if (key < 1.0) {
            const Colour chrome = mix(rgb(0xFAFAFA), rgb(0x7A7A7A), (x - tx + 5.0) / 10.0);
            c = key > 0.8 ? rgb(0x4A4A4A) : chrome;
        }
    }
    if (inHeadstock(x, y)) {
        c = mix(
            rgb(0x1E0E06), rgb(0x3A1C0C),
            0.5 + 0.5 * std::sin(x * 0.3 + noise(static_cast<int>(x / 5.0), static_cast<int>(y))));
        for (int i = 0; i < 3; ++i) {
            const double tx = 26.0 + 16.0 * i;
            for (const double side : {-1.0, 1.0}) {
                const double py = kAxis + side * 9.0;
                const double r = std::hypot(x - tx, y - py);
                if (r < 2.6) {
                    c = r < 1.4 ? rgb(0xF8F8F8) : rgb(0x9A9A9A);
                }
            }
        }
    }
    // Nut.
    if (x >= kNutX - 2.5 && x < kNutX && std::abs(y - kAxis) < 11.0) {
        c = rgb(0xF2ECDA);
    }

    // Strings from their posts over the nut to the bridge.
    for (int s = 1; s <= 6; ++s) {
        const int i = s <= 3 ? 3 - s : s - 4;
        const double postX = 26.0 + 16.0 * i;
        if (x < postX || x > kSaddleX + 7.0) {
            continue;
        }
        double sy = stringY(s, x);
        if (x < kNutX) {
            const double side = s <= 3 ? -1.0 : 1.0;
            const double t = (x - postX) / (kNutX - postX);
            sy = kAxis + side * 9.0 + (stringY(s, kNutX) - (kAxis + side * 9.0)) * t;
        }
        const double thick = 0.35 + 0.09 * s;
        const double dist = std::abs(y - sy);
        if (dist < thick + 0.5) {
            const Colour wire = s >= 4 ? rgb(0xD9B870) : rgb(0xE8E8E8);
            c = mix(c, wire, 1.0 - smoothstep(thick - 0.5, thick + 0.5, dist));
        }
    }
    return c;
}

}  // namespace

Image aboutGuitar() {
    constexpr int kW = 460;
    constexpr int kH = 185;
    constexpr int kSub = 3;
    Image img(kW, kH);
    for (int py = 0; py < kH; ++py) {
        for (int px = 0; px < kW; ++px) {
            Colour sum{0.0, 0.0, 0.0};
            for (int j = 0; j < kSub; ++j) {
                for (int i = 0; i < kSub; ++i) {
                    const Colour s = sample(px + (i + 0.5) / kSub, py + (j + 0.5) / kSub);
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b};
                }
            }
            auto channel = [](double v) {
                return static_cast<Rgb>(std::clamp(std::lround(v / (kSub * kSub)), 0L, 255L));
            };
            img.set(px, py, (channel(sum.r) << 16) | (channel(sum.g) << 8) | channel(sum.b));
        }
    }
    return img;
}

}  // namespace ladoris::art
