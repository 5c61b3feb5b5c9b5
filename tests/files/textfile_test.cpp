#include "files/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "files/error.h"
#include "plain_lines.h"

namespace fs = std::filesystem;
using ladoris::TextFile;

namespace {

std::vector<std::string> readAll(const std::string& bytes, size_t maxLines = 20) {
    TextFile f;
    f.openBytes(bytes);
    std::vector<std::string> lines;
    while (!f.eof() && lines.size() < maxLines) {
        lines.push_back(f.readLine());
    }
    return lines;
}

struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
};

}  // namespace

TEST(TextFile, LineRules) {
    const LineCase cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},        // CR alone ends a line
        {"a\nb\nc", {"a\nb\nc"}},    // LF alone is an ordinary character
        {"a\r\n\nb", {"a", "\nb"}},  // only one LF after the CR is skipped
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n\x1a"
         "b\r\n",
         {"a"}},  // Ctrl-Z ends the file
        {"ab\x1a", {"ab"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAll(c.bytes), c.lines) << testing::PrintToString(c.bytes);
    }
}

// Line ends are found a block of 64 bytes at a time: every line end, LF and
// Ctrl-Z is also tried on and around the edges of those blocks.
TEST(TextFile, LineEndsOnEveryBlockOffset) {
    for (const char* end : {"\r", "\r\n", "\n", "\r\r\n", "\x1a", "\r\x1a"}) {
        for (size_t at = 0; at < 140; ++at) {
            const std::string bytes = std::string(at, 'a') + end + "b\r\n" + std::string(70, 'c') +
                                      "\r\n\r" + std::string(at % 67, 'd');
            EXPECT_EQ(readAll(bytes, 1000), plain::lines(bytes))
                << testing::PrintToString(std::string(end)) << " at " << at;
        }
    }
}

TEST(TextFile, ReadAtEndYieldsEmptyLines) {
    TextFile f;
    f.openBytes(
        "x\x1a"
        "y");
    EXPECT_EQ(f.readLine(), "x");
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(f.readLine(), "");
    EXPECT_EQ(f.readLine(), "");
}

TEST(TextFile, LongLinesAcrossBufferBoundaries) {
    // The longest line allowed, starting mid-buffer so that it spans two reads.
    std::string longLine(TextFile::kMaxLineBytes, 'z');
    auto dir = fs::path(testing::TempDir()) / "textfile_long";
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "f.txt", std::ios::binary);
        out << "ab\r\n"
            << longLine << "\r\n"
            << std::string(65535, 'q') << "\r\n"
            << "end";
    }
    TextFile f;
    ASSERT_TRUE(f.open(dir / "f.txt"));
    EXPECT_EQ(f.readLine(), "ab");
    EXPECT_EQ(f.readLine(), longLine);
    EXPECT_EQ(f.readLine(), std::string(65535, 'q'));
    EXPECT_EQ(f.readLine(), "end");
    EXPECT_TRUE(f.eof());
}

TEST(TextFile, OpensOnlyRegularFiles) {
    auto dir = fs::path(testing::TempDir()) / "textfile_kinds";
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    TextFile f;
    EXPECT_FALSE(f.open(dir / "missing"));
    EXPECT_EQ(f.openErrorMessage(), "File not found");
    EXPECT_FALSE(f.open(dir / "sub"));
    EXPECT_FALSE(f.open(dir / "fifo"));  // must not block
    EXPECT_EQ(f.openErrorMessage(), "File access denied");
}

TEST(TextFile, LineEndSplitAcrossReads) {
    // The CR is the last byte of the first 64 KiB read and its LF the first of the
    // next; the LF still belongs to the line end.
    auto dir = fs::path(testing::TempDir()) / "textfile_split";
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "f.txt", std::ios::binary);
        out << std::string(65535, 'a') << "\r\n"
            << "b\r\n\nc";
    }
    TextFile f;
    ASSERT_TRUE(f.open(dir / "f.txt"));
    std::vector<std::string> lines;
    while (!f.eof()) {
        lines.emplace_back(f.readLineView());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(65535, 'a'), "b", "\nc"}));
    EXPECT_EQ(f.readLineView(), "");
}

TEST(TextFile, HugeInputIsRefusedNotSwallowed) {
    auto dir = fs::path(testing::TempDir()) / "textfile_huge";
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "longline.apl", std::ios::binary);
        out << "*m\r\n" << std::string(TextFile::kMaxLineBytes + 1, '0') << "\r\n";
        std::ofstream big(dir / "big.apl", std::ios::binary);
        const std::string line = "01 02 03 04 05 06\r\n";
        for (size_t n = 0; n <= TextFile::kMaxFileBytes; n += line.size()) {
            big << line;
        }
    }
    TextFile f;
    ASSERT_TRUE(f.open(dir / "longline.apl"));
    EXPECT_EQ(f.readLine(), "*m");
    try {
        f.readLine();
        ADD_FAILURE() << "a line over the bound was read";
    } catch (const ladoris::Error& e) {
        EXPECT_STREQ(e.what(), "Line too long in longline.apl");
    }
    ASSERT_TRUE(f.open(dir / "big.apl"));
    try {
        while (!f.eof()) {
            f.readLineView();
        }
        ADD_FAILURE() << "a file over the bound was read to its end";
    } catch (const ladoris::Error& e) {
        EXPECT_STREQ(e.what(), "File too large in big.apl");
    }
    // A line of exactly the bound is still read whole.
    {
        std::ofstream out(dir / "edge.apl", std::ios::binary);
        out << std::string(TextFile::kMaxLineBytes, '1') << "\r\n";
    }
    ASSERT_TRUE(f.open(dir / "edge.apl"));
    EXPECT_EQ(f.readLine().size(), TextFile::kMaxLineBytes);
}
