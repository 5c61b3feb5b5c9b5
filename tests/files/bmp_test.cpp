/*
 * Tests the bitmap decoder and file loader against files built byte by byte in memory. BmpFile
 * assembles a complete file from a few header fields, a colour table, masks and raw pixel bytes,
 * and decodeBmp turns it into a top-down list of 0xAARRGGBB pixels. A malformed input is expected
 * to throw ladoris::Error whose text messageOf captures, and truncation before the pixel data is
 * told apart from truncation inside it. The fixture writes files to a per-test temporary folder so
 * that loadBmpFile can be tried on lookup by name in any letter case, on directories and on FIFOs.
 */
#include "files/bmp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/error.h"

namespace fs = std::filesystem;
using ladoris::Bitmap;
using ladoris::decodeBmp;

namespace {

void put16(std::string& s, uint32_t v) {
    // Little-endian, low byte first, as every multi-byte field of the format is stored.
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    // For example 0x12345678 is appended as the bytes 78 56 34 12.
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// Builds a bitmap file: file header, info header of `headerSize` bytes (12 for
// the OS/2 core header), optional bit masks after a 40-byte header, the colour
// table (0x00RRGGBB entries) and the pixel bytes.
struct BmpFile {
    uint32_t headerSize = 40;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    std::vector<uint32_t> palette;
    std::vector<uint32_t> masks;  // in the header (52+) or after a 40-byte one
    std::string pixels;

    std::string bytes() const {
        std::string info;
        put32(info, headerSize);
        // The 12-byte core header has 16-bit width and height and no compression, size or
        // colour-count fields.
        if (headerSize == 12) {
            put16(info, static_cast<uint32_t>(width));
            put16(info, static_cast<uint32_t>(height));
            put16(info, 1);
            put16(info, bitCount);
        } else {
            put32(info, static_cast<uint32_t>(width));
            put32(info, static_cast<uint32_t>(height));
            put16(info, 1);
            put16(info, bitCount);
            put32(info, compression);
            // The image size field is the exact number of pixel bytes given, even for a file that
            // is meant to be cut short.
            put32(info, static_cast<uint32_t>(pixels.size()));
            // Horizontal and vertical resolution, both 2835 pixels per metre.
            put32(info, 2835);
            put32(info, 2835);
            put32(info, clrUsed);
            put32(info, 0);
            // Headers of 52 bytes and more carry the masks themselves; the resize that follows
            // zero-fills the rest, so a 124-byte header with three masks is 40 + 12 bytes of
            // fields and 72 zero bytes.
            if (headerSize > 40) {
                for (uint32_t m : masks) {
                    put32(info, m);
                }
            }
            info.resize(headerSize, '\0');
        }
        std::string table;
        // A 40-byte header with compression 3 (bit fields) has its masks stored right after it,
        // ahead of any colour table.
        if (headerSize == 40 && compression == 3) {
            for (uint32_t m : masks) {
                put32(table, m);
            }
        }
        // Entries are written blue, green, red; all but the core header add a fourth zero byte, so
        // 0xFF0000 becomes 00 00 FF 00 there and 00 00 FF in a core file.
        for (uint32_t c : palette) {
            table += static_cast<char>(c & 0xFF);
            table += static_cast<char>((c >> 8) & 0xFF);
            table += static_cast<char>((c >> 16) & 0xFF);
            if (headerSize != 12) {
                table += '\0';
            }
        }
        // Pixel data starts after the 14-byte file header ("BM", file size, reserved, offset), the
        // info header and the table; with a 40-byte header and four colours that is 14 + 40 + 16 =
        // 70.
        const uint32_t off = static_cast<uint32_t>(14 + info.size() + table.size());
        std::string out = "BM";
        put32(out, static_cast<uint32_t>(off + pixels.size()));
        put32(out, 0);
        put32(out, off);
        return out + info + table + pixels;
    }
};

// Values above 127 wrap into char, so 0xFF gives the byte FF.
std::string raw(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) {
        s += static_cast<char>(b);
    }
    return s;
}

// Decoded pixels are 0xAARRGGBB with alpha FF, while colour-table entries are given without alpha;
// the "56-byte header" case expects 0xABCDEF to come out as 0xFFABCDEF.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
const std::vector<uint32_t> kPal4 = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

struct DecodeCase {
    const char* name;
    BmpFile file;
    std::vector<uint32_t> expected;  // rows top-down
};

// Yields an empty string when decoding succeeds, so a failure case that loads shows up as a
// mismatch rather than passing.
std::string messageOf(const std::string& bytes) {
    try {
        decodeBmp(bytes);
    } catch (const ladoris::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Bmp, DecodesEveryDepthAndLayout) {
    // Worked case "1bpp": rows are stored bottom-up and padded to 4 bytes; the first row 0xA0 is
    // bits 1 0 1 (white, black, white) and becomes the bottom row, and 0x40 is bits 0 1 0, the
    // top. In "16bpp 5-5-5" the bytes 00 7C form 0x7C00, full red in the top five bits.
    const DecodeCase cases[] = {
        // 1 bpp, 3 x 2, bottom-up: rows are padded to 4 bytes.
        {"1bpp",
         {40, 3, 2, 1, 0, 0, {0x000000, 0xFFFFFF}, {}, raw({0xA0, 0, 0, 0, 0x40, 0, 0, 0})},
         {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}},
        {"4bpp", {40, 3, 1, 4, 0, 4, kPal4, {}, raw({0x12, 0x30, 0, 0})}, {kRed, kGreen, kBlue}},
        // Indices beyond the colour table are black; a row cut short reads zeros.
        {"4bpp beyond the table",
         {40, 2, 1, 4, 0, 4, kPal4, {}, raw({0x3F, 0, 0, 0})},
         {kBlue, kBlack}},
        {"8bpp cut short",
         {40, 4, 1, 8, 0, 4, kPal4, {}, raw({1, 9})},
         {kRed, kBlack, kBlack, kBlack}},
        {"8bpp",
         {40, 2, 2, 8, 0, 4, kPal4, {}, raw({1, 2, 0, 0, 3, 0, 0, 0})},
         {kBlue, kBlack, kRed, kGreen}},
        {"24bpp", {40, 2, 1, 24, 0, 0, {}, {}, raw({0, 0, 255, 255, 0, 0, 0, 0})}, {kRed, kBlue}},
        {"24bpp top-down",
         {40, 1, -2, 24, 0, 0, {}, {}, raw({0, 0, 255, 0, 0, 255, 0, 0})},
         {kRed, kGreen}},
        {"16bpp 5-5-5", {40, 2, 1, 16, 0, 0, {}, {}, raw({0x00, 0x7C, 0x1F, 0x00})}, {kRed, kBlue}},
        {"16bpp 5-6-5 bit fields",
         {40, 2, 1, 16, 3, 0, {}, {0xF800, 0x07E0, 0x001F}, raw({0xE0, 0x07, 0x00, 0xF8})},
         {kGreen, kRed}},
        {"16bpp cut inside a pixel",
         {40, 2, 1, 16, 0, 0, {}, {}, raw({0x00, 0x7C, 0x1F})},
         {kRed, kBlue}},
        {"32bpp", {40, 1, 1, 32, 0, 0, {}, {}, raw({0xFF, 0x00, 0x00, 0x00})}, {kBlue}},
        {"32bpp cut inside a pixel",
         {40, 2, 1, 32, 0, 0, {}, {}, raw({0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF})},
         {kBlue, kGreen}},
        {"32bpp bit fields in a v5 header",
         {124,
          1,
          1,
          32,
          3,
          0,
          {},
          {0x0000FF00, 0x00FF0000, 0xFF000000},
          raw({0x00, 0xFF, 0x00, 0x00})},
         {kRed}},
        {"v4 header", {108, 1, 1, 24, 0, 0, {}, {}, raw({0xFF, 0, 0, 0})}, {kBlue}},
        {"52-byte header bit fields",
         {52, 1, 1, 16, 3, 0, {}, {0x7C00, 0x03E0, 0x001F}, raw({0xE0, 0x03})},
         {kGreen}},
        {"56-byte header",
         {56, 1, 1, 8, 0, 2, {0x123456, 0xABCDEF}, {}, raw({1, 0, 0, 0})},
         {0xFFABCDEF}},
        {"OS/2 core header", {12, 2, 1, 8, 0, 0, kPal4, {}, raw({3, 1, 0, 0})}, {kBlue, kRed}},
        // RLE8, 4 x 3 from the bottom: a run, an absolute run of 3 (padded), a
        // delta over one row and one column, end of line, end of bitmap.
        {"RLE8",
         {40, 4, 3, 8, 1, 4, kPal4, {}, raw({2, 1, 0, 0,        // row 0: 1 1, rest index 0
                                             0, 3, 2, 3, 1, 0,  // row 1: 2 3 1
                                             0, 0,              // (row 1 ends)
                                             0, 2, 1, 0,        // delta: one column right
                                             1, 3, 0, 1})},     // row 2: _ 3; end
         {kBlack, kBlue, kBlack, kBlack, kGreen, kBlue, kRed, kBlack, kRed, kRed, kBlack, kBlack}},
        // RLE4, 5 x 2: a run alternates the two nibbles; on the next row a delta
        // skips a column and an absolute run of 3 nibbles takes 2 bytes, padded
        // to a word.
        {"RLE4",
         {40, 5, 2, 4, 2, 4, kPal4, {}, raw({5, 0x12, 0, 0, 0, 2, 1, 0, 0, 3, 0x31, 0x20, 0, 1})},
         {kBlack, kBlue, kRed, kGreen, kBlack, kRed, kGreen, kRed, kGreen, kRed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap bmp = decodeBmp(c.file.bytes());
        // The product matches the expected count only when the decoded height is the row count;
        // for the top-down case that is 2, not -2.
        EXPECT_EQ(static_cast<size_t>(bmp.width) * static_cast<size_t>(bmp.height),
                  c.expected.size());
        EXPECT_EQ(bmp.pixels, c.expected);
    }
}

TEST(Bmp, FailuresAndEdges) {
    // The same 2 x 2, 8-bit image as the "8bpp" decode case; each variant below copies it and
    // changes one field.
    const BmpFile ok{40, 2, 2, 8, 0, 4, kPal4, {}, raw({1, 2, 0, 0, 3, 0, 0, 0})};
    const std::string good = ok.bytes();
    // File header, 40-byte info header and four 4-byte colour entries; cutting anywhere before
    // this offset is a read error, while cutting after it still loads.
    const size_t tableEnd = 14 + 40 + 16;

    std::string noBm = good;
    // Only the signature changes, so this case isolates the "BM" check from the length checks.
    noBm[0] = 'X';
    BmpFile badDepth = ok;
    badDepth.bitCount = 7;
    BmpFile badHeader = ok;
    // 20 is none of the header sizes the decode cases accept (12, 40, 52, 56, 108, 124).
    badHeader.headerSize = 20;
    BmpFile rleDepth = ok;
    rleDepth.compression = 2;  // RLE4 needs 4 bits per pixel
    BmpFile topDownRle = ok;
    topDownRle.compression = 1;
    // Run-length data combined with a negative, top-down height is refused.
    topDownRle.height = -2;
    BmpFile zeroWidth = ok;
    zeroWidth.width = 0;
    BmpFile hugeColours = ok;  // colour table far beyond the end of the file
    hugeColours.bitCount = 24;
    // A table of 0x40000000 entries of 4 bytes each cannot fit in the file, and the expected
    // result is a read error, not an invalid-image error.
    hugeColours.clrUsed = 0x40000000;

    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"one byte", "B", "Stream read error"},
        {"inside the file header", good.substr(0, 13), "Stream read error"},
        {"no info header", good.substr(0, 14), "Stream read error"},
        {"inside the info header", good.substr(0, 30), "Stream read error"},
        {"inside the colour table", good.substr(0, tableEnd - 1), "Stream read error"},
        {"huge colour table", hugeColours.bytes(), "Stream read error"},
        {"no BM", noBm, "Bitmap image is not valid"},
        {"no BM, short", std::string(14, 'x'), "Bitmap image is not valid"},
        {"bits per pixel", badDepth.bytes(), "Bitmap image is not valid"},
        {"header size", badHeader.bytes(), "Bitmap image is not valid"},
        {"RLE4 at 8 bits", rleDepth.bytes(), "Bitmap image is not valid"},
        {"top-down RLE", topDownRle.bytes(), "Bitmap image is not valid"},
        {"zero width", zeroWidth.bytes(), "Bitmap image is not valid"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf(c.bytes), c.message) << c.name;
    }

    // Zero bytes yield an empty bitmap, yet a single byte is a read error.
    EXPECT_TRUE(decodeBmp("").empty());

    // Cut inside the pixels: loads, the missing pixels read as zero bytes.
    const Bitmap cut = decodeBmp(good.substr(0, tableEnd + 5));
    // The five pixel bytes are 1 2 0 0 3: the bottom row reads indices 1 and 2 (red, green), the
    // top row 3 and a missing byte read as 0 (blue, black).
    EXPECT_EQ(cut.pixels, (std::vector<uint32_t>{kBlue, kBlack, kRed, kGreen}));
    const Bitmap none = decodeBmp(good.substr(0, tableEnd));
    // With no pixel bytes at all, every pixel reads index 0, black in this table.
    EXPECT_EQ(none.pixels, std::vector<uint32_t>(4, kBlack));
}

TEST(Bmp, AbsurdDimensionsAreRefusedBeforeAllocating) {
    // Each of these would need gigabytes; the header alone is refused.
    for (auto [w, h] : {std::pair{100000, 1}, {1, -100000}, {30000, 30000}, {0x7FFFFFFF, 2}}) {
        // No pixel bytes are given, so only the dimensions in the header can cause the refusal;
        // 100000 x 1 is refused although its area is small, so a single dimension is bounded and
        // not only the product.
        BmpFile f{40, w, h, 24, 0, 0, {}, {}, {}};
        EXPECT_EQ(messageOf(f.bytes()), "Bitmap image is not valid") << w << " x " << h;
    }
    // With no pixel data every pixel reads index 0; only the width is checked.
    BmpFile big{40, 4096, 4096, 1, 0, 0, {0, 0xFFFFFF}, {}, {}};  // at the limit: loads
    EXPECT_EQ(decodeBmp(big.bytes()).width, 4096);
}

class BmpFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep the folder apart from other runs and other tests, and
        // clearing it first removes leftovers from an earlier aborted run.
        dir = fs::temp_directory_path() /
              ("ladoris_bmp_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode so the bytes reach the file unchanged.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // Empty when the load succeeds, like messageOf.
    std::string loadMessage(const std::string& name) {
        try {
            ladoris::loadBmpFile(name, dir);
        } catch (const ladoris::Error& e) {
            return e.what();
        }
        return "";
    }
    fs::path dir;
};

TEST_F(BmpFileTest, OpensByNameWithoutRegardToCase) {
    write("t_europa.bmp", BmpFile{40, 1, 1, 24, 0, 0, {}, {}, raw({0, 0, 255, 0})}.bytes());
    // The name asked for differs from the file on disk only in letter case.
    const Bitmap bmp = ladoris::loadBmpFile("t_europa.BMP", dir);
    EXPECT_EQ(bmp.pixels, std::vector<uint32_t>{kRed});
    write("empty.bmp", "");
    // An empty file loads as an empty bitmap, as decodeBmp("") does.
    EXPECT_TRUE(ladoris::loadBmpFile("EMPTY.bmp", dir).empty());
}

TEST_F(BmpFileTest, WhatCannotBeOpened) {
    EXPECT_EQ(loadMessage("x.bmp"), "Cannot open file x.bmp");
    fs::create_directory(dir / "folder.bmp");
    // A directory carrying the asked-for name is reported as unopenable, not as a bad image.
    EXPECT_EQ(loadMessage("folder.bmp"), "Cannot open file folder.bmp");
    // A FIFO of that name must neither block nor be read.
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
    // The FIFO is asked for in another letter case, and the message quotes the name as it was
    // asked.
    EXPECT_EQ(loadMessage("PIPE.bmp"), "Cannot open file PIPE.bmp");
    write("bad.bmp", "not a bitmap at all");
    // A regular file that opens but holds no bitmap gives the decoder's message rather than an
    // open failure.
    EXPECT_EQ(loadMessage("bad.bmp"), "Bitmap image is not valid");
}
