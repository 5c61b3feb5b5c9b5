// Marks, button glyphs and icons of the program's windows.
#include <cmath>
#include <utility>
#include <vector>

#include "tools/art/pictures.h"

namespace ladoris::art {

// Builds an 18×18 raised silver tile carrying a red downward arrow. The shadow is filled before
// the tile, so the tile hides all of it except a 2-pixel band along the right and bottom.
Image fingerMark() {
    // The two corners outside the tile and its shadow take the board's colour.
    Image m(18, 18, kMaroon);
    m.fillRect(2, 2, 16, 16, kGray);  // drop shadow, 2 pixels right and down
    m.fillRect(0, 0, 16, 16, kSilver);
    // White top and left edges against black right and bottom edges make the tile look raised, and
    // the grey column at x 14 deepens the right side.
    m.hline(0, 15, 0, kWhite);
    m.vline(0, 0, 15, kWhite);
    m.vline(15, 0, 15, kBlack);
    m.hline(0, 15, 15, kBlack);
    m.vline(14, 1, 14, kGray);
    // This grey row is drawn before the shaft, so the shaft covers its middle and only x 1..4 and
    // 11..13 stay grey.
    m.hline(1, 13, 7, kGray);

    // Shaft: rows 1..7, four pixels wide, black at both sides.
    for (int y = 1; y <= 7; ++y) {
        m.set(5, y, kBlack);
        m.hline(6, 9, y, kRed);
        m.set(10, y, kBlack);
    }
    // Head: 12 pixels wide on row 8, two fewer on each row down to the tip on
    // row 13; black on the left edge and the top of the left half, white on the
    // right edge.
    for (int y = 8; y <= 13; ++y) {
        // Worked rows: row 8 gives half 6, left 2, right 13, which is 12 pixels; row 13 gives half
        // 1, left 7, right 8, a 2-pixel tip.
        const int half = 6 - (y - 8);
        const int left = 8 - half;
        const int right = 7 + half;
        m.hline(left, right, y, kRed);
        m.set(left, y, kBlack);
        m.set(right, y, kWhite);
    }
    // This comes after the head loop, so it overrides the red of row 8 at x 2..5, including the
    // black already set at x 2.
    m.hline(2, 5, 8, kBlack);
    return m;
}

// Draws a red-and-maroon checkered octagon with a white outline, a grey right-hand shadow and a
// white-over-silver bar across rows 6..8. Row 15 and the cut corners keep the black fill.
Image muteMark() {
    Image m(16, 16, kBlack);
    // Octagon 16 wide and 15 high: how far each row is cut in at both ends.
    constexpr int kInset[15] = {4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    for (int y = 0; y < 15; ++y) {
        const int left = kInset[y];
        const int right = 15 - kInset[y];
        for (int x = left; x <= right; ++x) {
            // Parity of x + y alternates the two reds, e.g. (4,0) is red and (5,0) is maroon.
            m.set(x, y, (x + y) % 2 == 0 ? kRed : kMaroon);
        }
    }
    // Rows outside 0..14 count as outside, so every pixel on rows 0 and 14 becomes outline, as
    // does the end pixel of each row.
    auto inside = [&](int x, int y) {
        return y >= 0 && y < 15 && x >= kInset[y] && x <= 15 - kInset[y];
    };
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            // A pixel is outline when any of its four side neighbours lies outside the octagon;
            // diagonal neighbours are not checked.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge) {
                m.set(x, y, kWhite);
            }
        }
    }
    // Shadow down the right side.
    for (int y = 0; y < 15; ++y) {
        const int right = 15 - kInset[y];
        m.set(right, y, kGray);
        // Where a row reaches further right than the row above, the step between them is shaded
        // too. Row 1 has inset 3 against 4 above, so it shades x 12 to 12.
        if (y > 0 && kInset[y] < kInset[y - 1]) {
            m.hline(right - (kInset[y - 1] - kInset[y]) + 1, right, y, kGray);
        }
    }
    // The bar is drawn last, so it lies over the checker. It starts at x 2 and ends at x 12, so
    // the outline at x 0 and the shadow at x 15 stay visible.
    m.hline(2, 12, 6, kWhite);
    m.hline(2, 12, 7, kWhite);
    m.hline(2, 12, 8, kSilver);
    return m;
}

// Each legend entry gives the same colour for both parities, so this drawing is not dithered;
// every row must be 16 characters or fromRows throws.
Image glyphExit() {
    return fromRows(
        {
            "................",
            "...........kkkkk",
            "......rr...kgggk",
            ".....rrrr..kdddk",
            ".....rrrr..kdddk",
            "......rr...kdddk",
            "....rrrrrrrrrddk",
            "...rr.rrr..kdddk",
            "..rr..rrr..kdddk",
            "......rrr..kdddk",
            ".....rr.rr.kdddk",
            "....rr...rrkdddk",
            "...rr.....rkdddk",
            "..rr......rkdddk",
            ".rr........kkkkk",
            "................",
        },
        {{'.', kSilver, kSilver},
         {'k', kBlack, kBlack},
         {'r', kRed, kRed},
         {'d', kGray, kGray},
         {'g', kLime, kLime}});
}

namespace {

// The 'y' entry pairs yellow with white, so fromRows dithers the hand on odd x + y. 'k' and 'K'
// both map to black, and olive is the ground that twoImages tests against.
Image handPointingLeft() {
    return fromRows(
        {
            "................",
            "................",
            ".............KKK",
            "......kkkkkkcKKK",
            ".kkkkkyyyyyycKKK",
            "kyyyyyyyyyyycKKK",
            ".kkkkkyyyyyycKKK",
            "....kyyyyyyycKKK",
            ".....kkyyyyycKKK",
            "....kyyyyyyycKKK",
            ".....kkyyyyycKKK",
            "....kyyyyyyycKKK",
            ".....kkkkkkkcKKK",
            ".............KKK",
            "................",
            "................",
        },
        {{'.', kOlive, kOlive},
         {'k', kBlack, kBlack},
         {'K', kBlack, kBlack},
         {'y', kYellow, kWhite},
         {'c', kAqua, kAqua}});
}

// Returns the drawing beside its disabled copy, twice as wide. Only pixels that are not olive and
// have luminance below 128 appear grey in the disabled half, so lighter fills are left out of it.
Image twoImages(const Image& enabled) {
    return withDisabledImage(enabled, kOlive, kMidGray, [&](int x, int y) {
        const Rgb c = enabled.at(x, y);
        return c != kOlive && luminance(c) < 128;
    });
}

}  // namespace

Image glyphPrev() {
    return twoImages(handPointingLeft());
}

Image glyphNext() {
    // The same hand flipped left to right, so both buttons share one drawing.
    return twoImages(handPointingLeft().mirroredHorizontally());
}

Image glyphTuner() {
    return twoImages(fromRows(
        {
            "................",
            ".......k........",
            "......kwk.....r.",
            ".....kwlk....r..",
            "kkkkkwllk...r...",
            "kwwwklllk.......",
            "kwllklllk.......",
            "kwllklllk.rrrrr.",
            "kwllklllk.......",
            "kmmmkmllk.......",
            "kkkkkmmlk...r...",
            ".....kmmk....r..",
            "......kmk.....r.",
            ".......k........",
            "................",
            "................",
        },
        {{'.', kOlive, kOlive},
         {'k', kBlack, kBlack},
         {'m', kMidGray, kMidGray},
         {'l', kLightGray, kLightGray},
         {'w', kWhite, kWhite},
         {'r', kRed, kRed}}));
}

Image glyphAbout() {
    const Image mark = fromRows(
        {
            "....kkkkkk......",
            "...kwwwwwwk.....",
            "..kwyyyyyyyk....",
            "..kyyokkkyyok...",
            "..kkkk..kyyok...",
            ".......kyyyok...",
            "......kyyyok....",
            ".....kyyyok.....",
            ".....kyyok......",
            ".....kyyok......",
            ".....kkkkk......",
            "................",
            ".....kkkkk......",
            ".....kwyok......",
            ".....kkkkk......",
            "................",
        },
        {{'.', kSilver, kSilver},
         {'k', kBlack, kBlack},
         {'y', kYellow, kYellow},
         {'w', kWhite, kWhite},
         {'o', kOlive, kOlive}});
    // Shadow: every other pixel of the mark's outline, two right and one down.
    Image img(16, 16, kSilver);
    // Every non-silver pixel of the mark with odd x + y casts a black pixel, not only the outline
    // pixels; shadow pixels pushed past column 15 are dropped by set.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (mark.at(x, y) != kSilver && (x + y) % 2 == 1) {
                img.set(x + 2, y + 1, kBlack);
            }
        }
    }
    // The mark goes on second, so shadow remains only where the offset lands on the silver ground.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (mark.at(x, y) != kSilver) {
                img.set(x, y, mark.at(x, y));
            }
        }
    }
    return img;
}

namespace {

// Describes a square chord chart. String rows and fret columns count from 1, and each dot gives a
// fret space and a string, both from 1.
struct Diagram {
    int size;
    // Columns 0..nutWidth-1 are filled as the nut, so fret space 1 begins at column nutWidth + 1
    // when counted from 1.
    int nutWidth;
    std::vector<int> stringRows;   // from 1
    std::vector<int> fretColumns;  // from 1
    // Side length of each square dot in pixels.
    int dot;
    // (fret space 1.., string 1..)
    std::vector<std::pair<int, int>> dots;
    Rgb stringColour;
};

// Each dot's space must lie in 1..fretColumns.size() and its string in 1..stringRows.size(),
// because the vector indexing below is unchecked.
Image chordDiagram(const Diagram& d) {
    Image img(d.size, d.size, kYellow);
    img.fillRect(0, 0, d.nutWidth, d.size, kMaroon);
    for (const int row : d.stringRows) {
        img.hline(d.nutWidth, d.size - 1, row - 1, d.stringColour);
    }
    for (const int col : d.fretColumns) {
        // Frets are drawn after strings, so they cross over them. A fret column beyond the image,
        // such as 17 at size 16, is clipped by set.
        img.vline(col - 1, 0, d.size - 1, kGray);
    }
    for (const auto& [space, string] : d.dots) {
        // Space 1 runs from just past the nut; space n runs from the column after fret n-1 up to
        // the column before fret n.
        const int left =
            space == 1 ? d.nutWidth + 1 : d.fretColumns[static_cast<std::size_t>(space - 2)] + 1;
        const int right = d.fretColumns[static_cast<std::size_t>(space - 1)] - 1;  // from 1
        // Worked example: iconMain16's dot (1,1) has left 3 and right 6, so x0 = (3 + 6 + 1 - 2) /
        // 2 = 4. The dot covers columns 4..5 counted from 1, which is 3..4 counted from 0.
        const int x0 = (left + right + 1 - d.dot) / 2;                             // from 1
        const int row = d.stringRows[static_cast<std::size_t>(string - 1)];
        // A 2-pixel dot covers the string's row and the row below it. A 3-pixel dot starts one row
        // higher, so it is centred on the string.
        const int y0 = d.dot == 2 ? row : row - 1;
        img.fillRect(x0 - 1, y0 - 1, d.dot, d.dot, kBlack);
    }
    return img;
}

}  // namespace

// Five strings and three frets on 16 pixels; the last fret column, 17, lies outside the image, so
// space 3 ends at the right edge.
Image iconMain16() {
    return chordDiagram({16,
                         2,
                         {2, 5, 8, 11, 14},
                         {7, 12, 17},
                         2,
                         {{1, 1}, {1, 5}, {2, 2}, {3, 3}, {3, 4}},
                         kSilver});
}

Image iconApp32() {
    return chordDiagram({32,
                         3,
                         {2, 8, 14, 20, 26, 31},
                         {10, 17, 24, 31},
                         3,
                         {{1, 1}, {1, 2}, {1, 6}, {2, 3}, {3, 4}, {3, 5}},
                         kSilver});
}

Image iconTuner32() {
    // A piece of the board with an E major shape on grey strings.
    return chordDiagram(
        {32, 4, {3, 8, 13, 18, 23, 28}, {12, 21, 30}, 3, {{1, 3}, {2, 4}, {2, 5}}, kGray});
}

namespace {

// A diagonal cross centred in the square [lo, hi] x [lo, hi], arms `half`
// pixels either side of each diagonal.
bool inCross(int x, int y, int lo, int hi, int half) {
    if (x < lo || x > hi || y < lo || y > hi) {
        return false;
    }
    // Offsets from lo run both bands through the square's corners: the first test is the main
    // diagonal and the second the anti-diagonal. For example, with lo 2, hi 15 and half 2, (2,2)
    // and (15,2) are in but (8,2) is not.
    return std::abs((x - lo) - (y - lo)) <= half ||
           std::abs((x - lo) + (y - lo) - (hi - lo)) <= half;
}

// A red cross filled with dark red; shaded, its lower and right edges are dark red too.
void drawCross(Image& img, int lo, int hi, int half, bool shadeLowerRight) {
    for (int y = lo; y <= hi; ++y) {
        for (int x = lo; x <= hi; ++x) {
            if (!inCross(x, y, lo, hi, half)) {
                continue;
            }
            // Outline means a cross pixel with a side neighbour outside the cross, and points
            // beyond the square count as outside.
            const bool edge = !inCross(x - 1, y, lo, hi, half) ||
                              !inCross(x + 1, y, lo, hi, half) ||
                              !inCross(x, y - 1, lo, hi, half) || !inCross(x, y + 1, lo, hi, half);
            Rgb c = edge ? kRed : kMaroon;
            // With shading on, outline pixels open to the right or below turn maroon, so only the
            // top and left outlines stay red.
            if (shadeLowerRight && edge &&
                (!inCross(x + 1, y, lo, hi, half) || !inCross(x, y + 1, lo, hi, half))) {
                c = kMaroon;
            }
            img.set(x, y, c);
        }
    }
}

}  // namespace

Image glyphClose18() {
    Image e(18, 18, kOlive);
    drawCross(e, 2, 15, 2, false);
    // Only the red outline is drawn in the disabled half, so the disabled cross is a hollow grey
    // outline on olive, and the result is 36×18.
    return withDisabledImage(e, kOlive, kGray, [&](int x, int y) { return e.at(x, y) == kRed; });
}

namespace {

enum class TunerSymbol { Play, Stop, Close };

// Builds a 32×32 button from nested squares of aqua, black and grey, adds a bevel, a silver face
// and a symbol, and returns it beside its disabled copy, 64 wide.
Image tunerButton(TunerSymbol symbol) {
    Image e(32, 32, kOlive);
    e.fillRect(1, 1, 30, 30, kAqua);
    e.fillRect(3, 3, 26, 26, kBlack);
    e.fillRect(5, 5, 22, 22, kGray);
    for (int y = 5; y <= 26; ++y) {
        for (int x = 5; x <= 26; ++x) {
            // White bevel at the top and left, grey at the bottom and right.
            const bool topLeft = (y <= 6 && x + y <= 31 + 1) || (x <= 6 && x + y <= 31 + 1);
            if (topLeft) {
                e.set(x, y, kWhite);
            }
        }
    }
    e.fillRect(7, 7, 18, 18, kSilver);
    switch (symbol) {
        case TunerSymbol::Play:
            // Points right: column x holds the rows within the narrowing span.
            for (int x = 11; x <= 21; ++x) {
                // Worked example: x 11 gives half 6, rows 9..22; x 16 gives half 3, rows 12..19; x
                // 21 gives half 0, a 2-pixel tip on rows 15..16.
                const int half = (21 - x) * 6 / 10;
                for (int y = 15 - half; y <= 16 + half; ++y) {
                    const bool edge = x == 11 || y == 15 - half || y == 16 + half;
                    e.set(x, y, edge ? kBlack : kLime);
                }
            }
            break;
        case TunerSymbol::Stop:
            // A 10×10 black square with an 8×8 red square inside leaves a 1-pixel black border.
            e.fillRect(11, 11, 10, 10, kBlack);
            e.fillRect(12, 12, 8, 8, kRed);
            break;
        case TunerSymbol::Close:
            drawCross(e, 10, 21, 2, true);
            break;
    }
    // Disabled: the frame's black outline and the symbol, flat grey with white
    // highlights; no cyan border, no bevel.
    return withDisabledImage(e, kOlive, kGray, [&](int x, int y) {
        const Rgb c = e.at(x, y);
        // The ring at 3..4 and 27..28 is the black band left between the aqua border and the grey
        // square.
        const bool frame =
            (x >= 3 && x <= 28 && y >= 3 && y <= 28) && (x <= 4 || x >= 27 || y <= 4 || y >= 27);
        // Anything on the face that is not silver belongs to the symbol, fill included, so the
        // whole symbol turns grey.
        const bool inner = x >= 7 && x <= 24 && y >= 7 && y <= 24 && c != kSilver;
        return frame || inner;
    });
}

}  // namespace

Image tunerPlay() {
    return tunerButton(TunerSymbol::Play);
}
Image tunerStop() {
    return tunerButton(TunerSymbol::Stop);
}
Image tunerClose() {
    return tunerButton(TunerSymbol::Close);
}

}  // namespace ladoris::art
