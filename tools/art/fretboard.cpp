// The fretboard picture and the two note rulers drawn over it.
//
// The marks of the main window fix the geometry: the finger mark of fret f has
// its left edge at 35 f + 28 and its arrow tip 13 rows below its top; string
// rows are 20 pixels apart, the first mark's top at row 7 of the picture.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/art/pictures.h"

namespace ladoris::art {

namespace {

constexpr int kMarkPitch = 35;
constexpr int kMarkLeft = 28;       // left edge of the mark of fret 0
constexpr int kArrowTipRow = 13;    // in the finger mark
constexpr int kArrowTipColumn = 8;  // right pixel of the two-pixel tip
constexpr int kFirstMarkTop = 143 - 136;
constexpr int kBoardTop = 0;
constexpr int kFrets = 15;

constexpr Rgb kWood = kMaroon;
constexpr Rgb kGrain = kBlack;
constexpr Rgb kBackground = kSilver;

std::uint32_t hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 5 x 7 letters for the note names.
const std::array<std::string_view, 7>& glyph(char c) {
    static const std::array<std::string_view, 7> kA = {".###.", "#...#", "#...#", "#####",
                                                       "#...#", "#...#", "#...#"};
    static const std::array<std::string_view, 7> kB = {"####.", "#...#", "#...#", "####.",
                                                       "#...#", "#...#", "####."};
    static const std::array<std::string_view, 7> kC = {".###.", "#...#", "#....", "#....",
                                                       "#....", "#...#", ".###."};
    static const std::array<std::string_view, 7> kD = {"####.", "#...#", "#...#", "#...#",
                                                       "#...#", "#...#", "####."};
    static const std::array<std::string_view, 7> kE = {"#####", "#....", "#....", "####.",
                                                       "#....", "#....", "#####"};
    static const std::array<std::string_view, 7> kF = {"#####", "#....", "#....", "####.",
                                                       "#....", "#....", "#...."};
    static const std::array<std::string_view, 7> kG = {".###.", "#...#", "#....", "#.###",
                                                       "#...#", "#...#", ".####"};
    static const std::array<std::string_view, 7> kH = {"#...#", "#...#", "#...#", "#####",
                                                       "#...#", "#...#", "#...#"};
    static const std::array<std::string_view, 7> kSharp = {".#.#.", ".#.#.", "#####", ".#.#.",
                                                           "#####", ".#.#.", ".#.#."};
    switch (c) {
        case 'A':
            return kA;
        case 'B':
            return kB;
        case 'C':
            return kC;
        case 'D':
            return kD;
        case 'E':
            return kE;
        case 'F':
            return kF;
        case 'G':
            return kG;
        case 'H':
            return kH;
        default:
            return kSharp;
    }
}

void drawText(Image& img, int x, int y, std::string_view text, Rgb colour) {
    for (const char c : text) {
        const auto& g = glyph(c);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (g[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
                    img.set(x + col, y + row, colour);
                }
            }
        }
        x += 6;
    }
}

void drawDot(Image& img, int cx, int cy) {
    // A small mother-of-pearl inlay, 7 pixels across.
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const int r2 = dx * dx + dy * dy;
            if (r2 <= 10) {
                img.set(cx + dx, cy + dy, r2 >= 7 ? kGray : (dx + dy < -1 ? kWhite : kSilver));
            }
        }
    }
}

}  // namespace

int stringRow(int string) {
    return kFirstMarkTop + kArrowTipRow + 20 * (string - 1);
}

int fretWireColumn(int fret) {
    // Half way between the shadow of mark `fret` and the next mark.
    return kMarkLeft + kMarkPitch * fret + 26;
}

int fretCentreColumn(int fret) {
    return kMarkLeft + kMarkPitch * fret + kArrowTipColumn;
}

Image fretboard() {
    Image img(kBoardWidth, kBoardHeight, kBackground);
    const int bottom = kBoardHeight - 1;

    // Rosewood: dark red with black grain running along the neck.
    for (int y = kBoardTop; y <= bottom; ++y) {
        const std::uint32_t rowShift = hash(static_cast<std::uint32_t>(y), 1) % 97;
        for (int x = 0; x < kBoardWidth; ++x) {
            const std::uint32_t streak = (static_cast<std::uint32_t>(x) + rowShift) / 9;
            const bool grain = hash(streak, static_cast<std::uint32_t>(y)) % 9 == 0;
            img.set(x, y, grain ? kGrain : kWood);
        }
    }
    img.hline(0, kBoardWidth - 1, kBoardTop, kGray);  // edge of the board
    img.hline(0, kBoardWidth - 1, kBoardTop + 1, kBlack);
    img.hline(0, kBoardWidth - 1, bottom, kBlack);

    // Position dots.
    const int middle = (stringRow(3) + stringRow(4)) / 2 + 1;
    for (const int fret : {3, 5, 7, 9, 15}) {
        drawDot(img, fretCentreColumn(fret), middle);
    }
    drawDot(img, fretCentreColumn(12), (stringRow(2) + stringRow(3)) / 2 + 1);
    drawDot(img, fretCentreColumn(12), (stringRow(4) + stringRow(5)) / 2 + 1);

    // Nut: bone, a few pixels wide, ending where fret 0's wire would be.
    const int nut = fretWireColumn(0);
    img.fillRect(nut - 4, kBoardTop, 5, bottom - kBoardTop + 1, kWhite);
    img.vline(nut - 4, kBoardTop, bottom, kSilver);
    img.vline(nut + 1, kBoardTop, bottom, kGray);
    img.vline(nut + 2, kBoardTop, bottom, kBlack);

    // Fret wires: highlight, body, shadow.
    for (int fret = 1; fret <= kFrets; ++fret) {
        const int x = fretWireColumn(fret);
        img.vline(x - 1, kBoardTop, bottom, kWhite);
        img.vline(x, kBoardTop, bottom, kSilver);
        img.vline(x + 1, kBoardTop, bottom, kGray);
    }

    // Strings, under the arrow tips: plain trebles, wound basses two rows thick.
    for (int s = 1; s <= 6; ++s) {
        const int y = stringRow(s);
        for (int x = 0; x < kBoardWidth; ++x) {
            if (s <= 3) {
                img.set(x, y, s == 3 ? kSilver : kWhite);
            } else {
                img.set(x, y, (x % 2 == 0) ? kWhite : kSilver);
                img.set(x, y + 1, (x % 2 == 0) ? kGray : kSilver);
            }
        }
    }
    return img;
}

Image noteRuler(const tuning::OpenPitch& openPitch, char b) {
    Image img = fretboard();
    const std::array<std::string, 12> names = {"C",  "C#", "D",  "D#", "E",  "F",
                                               "F#", "G",  "G#", "A",  "A#", std::string(1, b)};
    for (int s = 1; s <= 6; ++s) {
        for (int fret = 0; fret <= kFrets; ++fret) {
            const int pitch = openPitch[static_cast<std::size_t>(s - 1)] + fret;
            const std::string& name = names[static_cast<std::size_t>(pitch % 12)];
            const int textWidth = 6 * static_cast<int>(name.size()) - 1;
            const int boxWidth = textWidth + 4;
            const int left = fretCentreColumn(fret) - boxWidth / 2;
            const int top = stringRow(s) - 5;
            img.fillRect(left, top, boxWidth, 11, kBlack);
            img.fillRect(left + 1, top + 1, boxWidth - 2, 9, kWhite);
            drawText(img, left + 2, top + 2, name, kBlack);
        }
    }
    return img;
}

}  // namespace ladoris::art
