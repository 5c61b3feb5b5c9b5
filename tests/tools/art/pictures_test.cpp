// The pictures: the committed window pictures are the generator's output, every
// picture has its size and depth, the described pixels are where they belong,
// and the fretboard fits the geometry of the finger and mute marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/bmp.h"
#include "tests/tools/art/art_files.h"
#include "tools/art/artgen.h"

namespace {

namespace fs = std::filesystem;
using ladoris::Bitmap;
using ladoris::art::testing::freshTempDir;
using ladoris::art::testing::le;
using ladoris::art::testing::readBytes;

// Colours are 0xRRGGBB and are compared with pixels masked to 24 bits by rgb.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kMaroon = 0x800000;
constexpr std::uint32_t kOlive = 0x808000;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGray = 0x808080;
constexpr std::uint32_t kMidGray = 0x7F7F7F;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The generator runs once per suite: SetUpTestSuite writes the resource and data pictures into
// fresh temp folders, and every test reads them back from there. The folders and the list of names
// live behind static pointers that are created here and deleted in TearDownTestSuite.
class Pictures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        resources_ = new fs::path(freshTempDir("resources"));
        data_ = new fs::path(freshTempDir("data"));
        // The names the generator reports it wrote, kept for the comparison with the committed
        // folder.
        resourceNames_ =
            new std::vector<std::string>(ladoris::art::writeResourceFiles(*resources_));
        ladoris::art::writeDataPictures(*data_);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*resources_);
        fs::remove_all(*data_);
        delete resources_;
        delete data_;
        delete resourceNames_;
    }

    static Bitmap resource(const std::string& name) {
        return ladoris::decodeBmp(readBytes(*resources_ / name));
    }
    static Bitmap data(const std::string& name) {
        return ladoris::decodeBmp(readBytes(*data_ / name));
    }
    // Pixels are indexed row by row as y * width + x and masked so that any byte above the colour
    // is ignored; at() throws on a coordinate outside the picture.
    static std::uint32_t rgb(const Bitmap& b, int x, int y) {
        return b.pixels.at(static_cast<std::size_t>(y * b.width + x)) & 0xFFFFFF;
    }

    static fs::path* resources_;
    static fs::path* data_;
    static std::vector<std::string>* resourceNames_;
};

fs::path* Pictures::resources_ = nullptr;
fs::path* Pictures::data_ = nullptr;
std::vector<std::string>* Pictures::resourceNames_ = nullptr;

// Checks both ways: each generated file equals the committed file byte for byte, and each .bmp or
// .png in the committed folder was made by the generator, so a stray picture also fails.
TEST_F(Pictures, CommittedResourcesAreTheGeneratorsOutput) {
    const fs::path committed = LADORIS_RESOURCES_DIR;
    std::set<std::string> made(resourceNames_->begin(), resourceNames_->end());
    for (const std::string& name : made) {
        EXPECT_TRUE(readBytes(*resources_ / name) == readBytes(committed / name))
            << name << " differs from the generator's output; rebuild target ladoris_art_resources";
    }
    for (const auto& entry : fs::directory_iterator(committed)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".bmp" || ext == ".png") {
            EXPECT_TRUE(made.count(entry.path().filename().string()))
                << entry.path() << " is not made by the generator";
        }
    }
}

// Reads the BMP header at fixed offsets: the file size at 2, the info header size at 14, the width
// at 18, the height at 22, the bit count at 28 and the compression at 30. It then checks that
// decodeBmp agrees on width and height.
TEST_F(Pictures, SizesAndDepths) {
    struct Case {
        const char* name;
        bool resource;
        int width, height, bits;
    };
    const Case cases[] = {
        {"finger.bmp", true, 18, 18, 4},        {"mute.bmp", true, 16, 16, 4},
        {"glyph_exit.bmp", true, 16, 16, 4},    {"glyph_prev.bmp", true, 32, 16, 4},
        {"glyph_next.bmp", true, 32, 16, 4},    {"glyph_tuner.bmp", true, 32, 16, 4},
        {"glyph_about.bmp", true, 16, 16, 4},   {"icon_main16.bmp", true, 16, 16, 4},
        {"icon_app32.bmp", true, 32, 32, 4},    {"about_guitar.bmp", true, 460, 185, 24},
        {"glyph_close18.bmp", true, 36, 18, 4}, {"tuner_play.bmp", true, 64, 32, 4},
        {"tuner_stop.bmp", true, 64, 32, 4},    {"tuner_close.bmp", true, 64, 32, 4},
        {"icon_tuner32.bmp", true, 32, 32, 4},  {"textura.bmp", false, 585, 129, 4},
        {"t_europa.bmp", false, 585, 129, 4},   {"t_usa.bmp", false, 585, 129, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = readBytes((c.resource ? *resources_ : *data_) / c.name);
        // 54 bytes are the 14-byte file header plus the 40-byte info header, enough for every
        // offset read below.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        // The size field must match the real file length, e.g. a truncated file fails here.
        EXPECT_EQ(le(bytes, 2, 4), bytes.size());
        EXPECT_EQ(le(bytes, 14, 4), 40u);  // BITMAPINFOHEADER
        EXPECT_EQ(static_cast<std::int32_t>(le(bytes, 18, 4)), c.width);
        EXPECT_EQ(static_cast<std::int32_t>(le(bytes, 22, 4)), c.height);  // bottom-up
        EXPECT_EQ(le(bytes, 28, 2), static_cast<std::uint32_t>(c.bits));
        EXPECT_EQ(le(bytes, 30, 4), 0u);  // BI_RGB
        const Bitmap b = ladoris::decodeBmp(bytes);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
    }
}

// Each case names one pixel, its colour and what it belongs to, so a failure message says which
// part of the drawing moved.
TEST_F(Pictures, DescribedPixels) {
    struct Case {
        const char* name;
        int x, y;
        std::uint32_t colour;
        const char* what;
    };
    const Case cases[] = {
        {"finger.bmp", 7, 4, kRed, "arrow shaft"},
        {"finger.bmp", 5, 4, kBlack, "shaft outline"},
        {"finger.bmp", 6, 10, kRed, "arrow head"},
        {"finger.bmp", 1, 0, kWhite, "tile's top row"},
        {"finger.bmp", 15, 3, kBlack, "tile's right column"},
        {"finger.bmp", 14, 3, kGray, "line inside the right edge"},
        {"finger.bmp", 2, 7, kGray, "line on the eighth row"},
        {"finger.bmp", 17, 9, kGray, "shadow on the right"},
        {"finger.bmp", 9, 17, kGray, "shadow below"},
        {"mute.bmp", 7, 15, kBlack, "bottom row"},
        {"mute.bmp", 7, 6, kWhite, "bar"},
        {"mute.bmp", 7, 8, kSilver, "row beneath the bar"},
        {"mute.bmp", 6, 11, kMaroon, "checkerboard"},
        {"mute.bmp", 7, 11, kRed, "checkerboard"},
        {"glyph_exit.bmp", 0, 15, kSilver, "transparent background"},
        {"glyph_about.bmp", 0, 15, kSilver, "transparent background"},
        {"glyph_prev.bmp", 0, 15, kOlive, "transparent background"},
        {"glyph_next.bmp", 0, 15, kOlive, "transparent background"},
        {"glyph_tuner.bmp", 0, 15, kOlive, "transparent background"},
        {"glyph_close18.bmp", 0, 17, kOlive, "transparent background"},
        {"tuner_play.bmp", 0, 31, kOlive, "transparent background"},
        {"tuner_stop.bmp", 0, 31, kOlive, "transparent background"},
        {"tuner_close.bmp", 0, 31, kOlive, "transparent background"},
        {"glyph_prev.bmp", 0, 5, kBlack, "finger tip at the left edge"},
        {"glyph_next.bmp", 15, 5, kBlack, "finger tip at the right edge"},
        {"glyph_about.bmp", 5, 2, kYellow, "question mark"},
        {"tuner_stop.bmp", 15, 15, kRed, "stop square"},
        {"tuner_play.bmp", 2, 15, 0x00FFFF, "cyan border"},
        {"icon_main16.bmp", 1, 8, kMaroon, "nut"},
        {"icon_main16.bmp", 2, 2, kYellow, "field"},
        {"icon_main16.bmp", 2, 13, kSilver, "string 5 on row 14"},
        {"icon_main16.bmp", 6, 5, kGray, "fret in column 7"},
        {"icon_main16.bmp", 4, 2, kBlack, "dot, first space, string 1"},
        {"icon_main16.bmp", 14, 8, kBlack, "dot, third space, string 3"},
        {"icon_app32.bmp", 2, 16, kMaroon, "nut"},
        {"icon_app32.bmp", 3, 16, kYellow, "field"},
        {"icon_app32.bmp", 8, 30, kSilver, "string 6 on row 31"},
        {"icon_app32.bmp", 30, 4, kGray, "fret in column 31"},
        {"icon_app32.bmp", 6, 30, kBlack, "dot, first space, string 6"},
        {"icon_app32.bmp", 20, 25, kBlack, "dot, third space, string 5"},
        {"icon_tuner32.bmp", 0, 0, kMaroon, "nut"},
        {"icon_tuner32.bmp", 8, 5, kYellow, "field"},
    };
    for (const Case& c : cases) {
        const Bitmap b = resource(c.name);
        EXPECT_EQ(rgb(b, c.x, c.y), c.colour)
            << c.name << " (" << c.x << ", " << c.y << "): " << c.what;
    }
}

// These pictures hold two images side by side, the enabled one on the left and the disabled one on
// the right. The disabled half may use only the olive background, white and one grey (either
// 0x808080 or 0x7F7F7F), while the enabled half must use at least one other colour.
TEST_F(Pictures, DisabledImagesAreFlatGreyAndWhite) {
    for (const char* name :
         {"glyph_prev.bmp", "glyph_next.bmp", "glyph_tuner.bmp", "glyph_close18.bmp",
          "tuner_play.bmp", "tuner_stop.bmp", "tuner_close.bmp"}) {
        const Bitmap b = resource(name);
        // E.g. a 32-pixel-wide glyph splits into two 16-pixel halves.
        const int half = b.width / 2;
        std::set<std::uint32_t> enabled;
        std::set<std::uint32_t> disabled;
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < half; ++x) {
                enabled.insert(rgb(b, x, y));
                disabled.insert(rgb(b, half + x, y));
            }
        }
        const std::set<std::uint32_t> flat[] = {{kOlive, kWhite, kGray},
                                                {kOlive, kWhite, kMidGray}};
        EXPECT_TRUE(disabled == flat[0] || disabled == flat[1]) << name;
        EXPECT_TRUE(
            std::any_of(enabled.begin(), enabled.end(),
                        [&](std::uint32_t c) { return !flat[0].count(c) && !flat[1].count(c); }))
            << name << ": the enabled image is in colour";
        // The bottom-left pixel of the disabled half must be the olive background.
        EXPECT_EQ(rgb(b, half, b.height - 1), kOlive) << name << ": disabled image's corner";
    }
}

// Only the left 16 columns, the enabled image, are compared: column x of prev must equal column 15
// - x of next.
TEST_F(Pictures, NextIsPreviousMirrored) {
    const Bitmap prev = resource("glyph_prev.bmp");
    const Bitmap next = resource("glyph_next.bmp");
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(rgb(prev, x, y), rgb(next, 15 - x, y)) << x << ", " << y;
        }
    }
}

TEST_F(Pictures, AboutGuitarIsSunburstOnLightGrey) {
    const Bitmap b = resource("about_guitar.bmp");
    // A shift of 16 gives the red channel, 8 the green and 0 the blue.
    auto channel = [&](int x, int y, int shift) {
        return static_cast<int>((rgb(b, x, y) >> shift) & 0xFF);
    };
    // Three corners and one point near the top must be grey (all channels equal) and light (blue
    // above 170).
    for (const auto& [x, y] : {std::pair{2, 2}, {457, 2}, {2, 182}, {200, 10}}) {
        EXPECT_EQ(channel(x, y, 16), channel(x, y, 8)) << x << ", " << y << " is grey";
        EXPECT_EQ(channel(x, y, 8), channel(x, y, 0)) << x << ", " << y << " is grey";
        EXPECT_GT(channel(x, y, 0), 170) << x << ", " << y << " is light";
    }
    // Amber in the middle of the lower bout, dark near its edge.
    const int cx = 350;
    const int cy = 125;
    EXPECT_GT(channel(cx, cy, 16), 180);
    EXPECT_GT(channel(cx, cy, 16), channel(cx, cy, 8));
    EXPECT_GT(channel(cx, cy, 8), channel(cx, cy, 0));
    EXPECT_LT(channel(438, 96, 16), 90);
}

// Reads four bytes as a big-endian number, the byte order PNG uses for lengths and checksums.
std::uint32_t be(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<std::uint8_t>(b.at(at + i));
    }
    return v;
}

// The CRC-32 that PNG uses: reflected, bit by bit, with the register started and finally xored
// with all ones.
std::uint32_t crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<std::uint8_t>(ch);
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

// The desktop icon is a PNG of the application icon: valid chunks and checksums,
// and (its deflate blocks being stored) the same pixels.
TEST_F(Pictures, PngIconIsTheApplicationIcon) {
    // Walks the chunks, each made of a 4-byte length, a 4-byte type, the body and a 4-byte CRC
    // over type and body, which is 12 bytes besides the body.
    const std::string png = readBytes(*resources_ / "ladoris.png");
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string ihdr;
    std::string idat;
    std::size_t at = 8;
    std::string type;
    // The walk stops after IEND or when fewer than 12 bytes remain; the two checks after it
    // require IEND to end the file exactly.
    while (at + 12 <= png.size() && type != "IEND") {
        const std::uint32_t length = be(png, at);
        type = png.substr(at + 4, 4);
        const std::string body = png.substr(at + 8, length);
        EXPECT_EQ(be(png, at + 8 + length), crc32(type + body)) << type;
        if (type == "IHDR") {
            ihdr = body;
        } else if (type == "IDAT") {
            // The bodies of all IDAT chunks are joined, since the zlib stream may be split across
            // several of them.
            idat += body;
        }
        at += 12 + length;
    }
    EXPECT_EQ(type, "IEND");
    EXPECT_EQ(at, png.size());
    ASSERT_EQ(ihdr.size(), 13u);
    EXPECT_EQ(be(ihdr, 0), 32u);
    EXPECT_EQ(be(ihdr, 4), 32u);
    EXPECT_EQ(ihdr.substr(8, 5), std::string("\x08\x02\0\0\0", 5));  // 8-bit RGB

    ASSERT_GE(idat.size(), 6u);
    // A zlib header is valid only if CMF * 256 + FLG is a multiple of 31.
    EXPECT_EQ((static_cast<std::uint8_t>(idat[0]) * 256 + static_cast<std::uint8_t>(idat[1])) % 31,
              0);
    std::string raw;
    // Skips the two zlib header bytes.
    std::size_t p = 2;
    bool last = false;
    // A stored block is one header byte (BFINAL in bit 0, BTYPE in bits 1-2, which must be 0),
    // then LEN and its one's complement NLEN, both little-endian, then LEN raw bytes.
    while (!last && p + 5 <= idat.size()) {
        last = (idat[p] & 1) != 0;
        ASSERT_EQ((idat[p] >> 1) & 3, 0) << "stored block";
        const std::uint32_t len = le(idat, p + 1, 2);
        EXPECT_EQ(len ^ 0xFFFFu, le(idat, p + 3, 2));
        raw += idat.substr(p + 5, len);
        p += 5 + len;
    }
    // Adler-32 over the uncompressed bytes, which the stream stores big-endian right after the
    // last block.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char ch : raw) {
        a = (a + static_cast<std::uint8_t>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(be(idat, p), (b << 16) | a) << "Adler-32";

    const Bitmap icon = resource("icon_app32.bmp");
    // 32 rows, each one filter byte plus 32 RGB pixels of 3 bytes: 32 * 97 = 3104 bytes.
    ASSERT_EQ(raw.size(), 32u * (1 + 32 * 3));
    for (int y = 0; y < 32; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * (1 + 32 * 3);
        // Filter type 0 leaves each row's bytes as the plain pixel values, so they can be compared
        // directly.
        ASSERT_EQ(raw[row], 0) << "filter of row " << y;
        for (int x = 0; x < 32; ++x) {
            const std::size_t i = row + 1 + static_cast<std::size_t>(x) * 3;
            const std::uint32_t c =
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(raw[i])) << 16 |
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(raw[i + 1])) << 8 |
                static_cast<std::uint8_t>(raw[i + 2]);
            ASSERT_EQ(c, rgb(icon, x, y)) << x << ", " << y;
        }
    }
}

// Window geometry of the marks, in picture coordinates (picture corner at (0, 136)).
constexpr int kPictureTop = 136;
// Fret 0's mark starts at x 28 and each further fret adds 35, e.g. fret 1 at 63.
int markLeft(int fret) {
    return 35 * fret + 28;
}
// Window row minus the picture's top: string 1 is at 143 - 136 = 7 and string 6 at 107.
int markTop(int string) {
    return 143 + 20 * (string - 1) - kPictureTop;
}
constexpr int kTipRow = 13;  // of the finger mark's arrow

// On the fretboard, white and silver pixels mark strings and fret wires.
bool isStringColour(std::uint32_t c) {
    return c == kWhite || c == kSilver;
}

// For strings 1-6 and frets 1-14, the pixel 20 columns right of the mark on the tip row must be
// string-coloured and the one above it must not, so each string's top edge lies at the arrow tip.
// E.g. string 1 at fret 1 is checked at (83, 20).
TEST_F(Pictures, StringsRunUnderTheArrowTips) {
    const Bitmap board = data("textura.bmp");
    const Bitmap finger = resource("finger.bmp");
    // The arrow's tip row in finger.bmp is black at column 7 and white at 8, with silver below
    // column 7.
    ASSERT_EQ(rgb(finger, 7, kTipRow), kBlack);  // the tip's two pixels
    ASSERT_EQ(rgb(finger, 8, kTipRow), kWhite);
    ASSERT_EQ(rgb(finger, 7, kTipRow + 1), kSilver);
    for (int s = 1; s <= 6; ++s) {
        const int y = markTop(s) + kTipRow;
        for (int fret = 1; fret <= 14; ++fret) {
            // Beside the mark, between it and the next fret wire.
            const int x = markLeft(fret) + 20;
            EXPECT_TRUE(isStringColour(rgb(board, x, y))) << "string " << s << ", fret " << fret;
            EXPECT_FALSE(isStringColour(rgb(board, x, y - 1))) << "string " << s << " too low";
        }
    }
}

// The sample row is 7 + 13 + 10 = 30, between string 1 (row 20) and string 2 (row 40).
TEST_F(Pictures, FretWiresLieBetweenTheMarks) {
    const Bitmap board = data("textura.bmp");
    // A row between strings 1 and 2, clear of the position dots.
    const int y = markTop(1) + kTipRow + 10;
    auto wire = [&](int x) { return isStringColour(rgb(board, x, y)); };
    for (int fret = 1; fret <= 15; ++fret) {
        // The 18 columns under each mark from fret 1 to 15 hold no wire pixel.
        for (int x = markLeft(fret); x < markLeft(fret) + 18; ++x) {
            EXPECT_FALSE(wire(x)) << "wire under the mark of fret " << fret << " at x " << x;
        }
    }
    for (int fret = 0; fret <= 14; ++fret) {
        // Exactly one wire (the nut for fret 0) in the gap after the mark.
        int runs = 0;
        // Counts the places where a wire starts in the gap from the mark's end to the next mark,
        // e.g. x 46 to 62 after fret 0. At the first column, x - 1 lies inside the mark, which the
        // loop above proved to be wire-free.
        for (int x = markLeft(fret) + 18; x < markLeft(fret + 1); ++x) {
            if (wire(x) && !wire(x - 1)) {
                ++runs;
            }
        }
        EXPECT_EQ(runs, 1) << "after the mark of fret " << fret;
    }
}

// Note index of each open string: E, B, G, D, A, E.
constexpr int kOpen[6] = {4, 11, 7, 2, 9, 4};

// Compares the full pixel values of an inclusive rectangle in two pictures, giving true only if
// all match.
bool sameIn(const Bitmap& a, const Bitmap& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (a.pixels[static_cast<std::size_t>(y * a.width + x)] !=
                b.pixels[static_cast<std::size_t>(y * b.width + x)]) {
                return false;
            }
        }
    }
    return true;
}

// Checks 6 strings by 16 positions. Each cell is the mark's 18 columns by 13 rows centred on the
// string's tip row. The Europe ruler must differ from the bare board in every cell, because a name
// is drawn there, and the Usa ruler may differ from it only where the note is index 11.
TEST_F(Pictures, RulersNameEveryPositionAndDifferOnlyAtB) {
    const Bitmap board = data("textura.bmp");
    const Bitmap europe = data("t_europa.bmp");
    const Bitmap usa = data("t_usa.bmp");
    ASSERT_EQ(europe.width, board.width);
    ASSERT_EQ(usa.height, board.height);
    // The Usa cells of note 11 are pasted into a copy of the Europe ruler; if the result equals
    // the Usa ruler, nothing outside those cells differs.
    Bitmap expectedUsa = europe;
    for (int s = 1; s <= 6; ++s) {
        for (int fret = 0; fret <= 15; ++fret) {
            SCOPED_TRACE("string " + std::to_string(s) + ", fret " + std::to_string(fret));
            // The cell of this position: the mark's columns, the string's rows.
            const int x0 = markLeft(fret);
            const int x1 = x0 + 17;
            const int y0 = markTop(s) + kTipRow - 6;
            const int y1 = markTop(s) + kTipRow + 6;
            EXPECT_FALSE(sameIn(europe, board, x0, y0, x1, y1)) << "no name drawn";
            // E.g. string 2 (open 11) at fret 0, or string 1 (open 4) at fret 7, gives (4 + 7) %
            // 12 = 11.
            const bool b = (kOpen[s - 1] + fret) % 12 == 11;
            EXPECT_EQ(sameIn(europe, usa, x0, y0, x1, y1), !b);
            if (b) {
                for (int y = y0; y <= y1; ++y) {
                    for (int x = x0; x <= x1; ++x) {
                        const auto i = static_cast<std::size_t>(y * usa.width + x);
                        expectedUsa.pixels[i] = usa.pixels[i];
                    }
                }
            }
        }
    }
    EXPECT_TRUE(expectedUsa.pixels == usa.pixels) << "the rulers differ outside the B cells";
}

}  // namespace
