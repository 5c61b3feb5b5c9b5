/*
 * Tests applicature, which finds a fingering file in the folder by name, reads the block under a
 * given header and hands each of its lines to a callback, returning Done, TooLong or NoFile.
 * Helpers build CR LF text from numbered fingering lines. The Lookup fixture collects the handed
 * lines into a vector that is cleared on each run. Each LookupCase pairs a file's text and header
 * with the expected outcome and lines. shortRootName and the two message builders are checked
 * last.
 */
#include "fingerings/lookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "files/error.h"
#include "fixture.h"

using ladoris::LookupOutcome;
using namespace fingerings_test;

namespace {

// Fingering lines "01 01 01 01 01 <n>" numbered from `first`.
std::vector<std::string> fingerings(int first, int count) {
    std::vector<std::string> lines;
    for (int i = first; i < first + count; ++i) {
        char buf[32];
        // %02d keeps numbers below 100 two digits wide, so each line keeps the six-field form;
        // fingerings(1, 3) gives lines ending 01, 02 and 03.
        std::snprintf(buf, sizeof buf, "01 01 01 01 01 %02d", i);
        lines.emplace_back(buf);
    }
    return lines;
}

// Writes the header line and then each line, every one ended by CR LF, since LF alone does not end
// a line for the lookup; no closing star line is added, so a case appends its own.
std::string block(std::string_view header, const std::vector<std::string>& lines) {
    std::string text(header);
    text += "\r\n";
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Takes a by value, so the result is a's lines followed by b's and the caller's vector is left
// unchanged.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LookupCase {
    const char* what;
    std::string file;
    std::string header;
    LookupOutcome outcome;
    std::vector<std::string> lines;
};

class Lookup : public LibraryDir {
  protected:
    // Clears the lines of an earlier run first, since one fixture runs many cases.
    LookupOutcome run(std::string_view fileName, std::string_view header) {
        lines.clear();
        return ladoris::applicature(reader, dir, fileName, header,
                                    [this](std::string_view line) { lines.emplace_back(line); });
    }
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(Lookup, Blocks) {
    const auto ten = fingerings(1, 10);
    const auto eleven = fingerings(1, 11);
    const std::vector<std::string> empties(8, "");
    // The cases show three rules. A block is ended by any line holding a star. A header matches
    // only as the whole line, with the same bytes and letter case. Where the text ends before a
    // star, empty lines are handed on until eleven have been given, and TooLong is returned: three
    // lines plus eight empties, or one plus ten.
    const LookupCase cases[] = {
        {"ten lines then a header", block("*m", ten) + block("*7", fingerings(50, 2)) + "*\r\n",
         "*m", LookupOutcome::Done, ten},
        {"eleven lines", block("*m", eleven) + "*\r\n", "*m", LookupOutcome::TooLong, eleven},
        {"last block without end line",
         block("*7", fingerings(50, 2)) + block("*m", fingerings(1, 3)), "*m",
         LookupOutcome::TooLong, plus(fingerings(1, 3), empties)},
        {"end line missing, no final line end", "*m\r\n01 01 01 01 01 01", "*m",
         LookupOutcome::TooLong, plus(fingerings(1, 1), std::vector<std::string>(10, ""))},
        {"trailing blank in header", block("*m ", ten) + "*\r\n", "*m", LookupOutcome::Done, {}},
        {"other letter case", block("*M", ten) + "*\r\n", "*m", LookupOutcome::Done, {}},
        {"header is the whole line", block("x*m", ten) + "*\r\n", "*m", LookupOutcome::Done, {}},
        {"no block of the type", block("*7", ten) + "*\r\n", "*m", LookupOutcome::Done, {}},
        {"empty file", "", "*m", LookupOutcome::Done, {}},
        {"binary bytes",
         std::string("\0\xff\x01*m\r\n\x80\x90\0\r\n", 12),
         "*m",
         LookupOutcome::Done,
         {}},
        {"major header saved as UTF-8 is not the Windows-1251 one",
         block("*мажор", fingerings(5, 2)) + "*\r\n",
         kMajorHeader,
         LookupOutcome::Done,
         {}},
        {"same header twice, other block between; counts restart",
         block("*m", ten) + block("*7", fingerings(50, 3)) + block("*m", fingerings(20, 10)) +
             "*\r\n",
         "*m", LookupOutcome::Done, plus(ten, fingerings(20, 10))},
        {"header right after its own block is not a header",
         block("*m", fingerings(1, 2)) + block("*m", fingerings(20, 2)) + "*\r\n", "*m",
         LookupOutcome::Done, fingerings(1, 2)},
        {"block ends at a star anywhere in a line",
         block("*m", fingerings(1, 2)) + "text * more\r\n" + block("*m", fingerings(20, 1)) +
             "*\r\n",
         "*m", LookupOutcome::Done, plus(fingerings(1, 2), fingerings(20, 1))},
        {"Ctrl-Z cuts the block",
         block("*m", fingerings(1, 4)) + "\x1a" + block("*7", ten) + "*\r\n", "*m",
         LookupOutcome::TooLong, plus(fingerings(1, 4), std::vector<std::string>(7, ""))},
        {"Ctrl-Z before the block",
         "\x1a" + block("*m", ten) + "*\r\n",
         "*m",
         LookupOutcome::Done,
         {}},
        {"LF-only file is one line", "*m\n01 01 01 01 01 01\n*\n", "*m", LookupOutcome::Done, {}},
        {"CR-only line ends", "*m\r01 01 01 01 01 01\r*\r", "*m", LookupOutcome::Done,
         fingerings(1, 1)},
        {"blank line is a fingering",
         "*m\r\n\r\n01 01 01 01 01 01\r\n*\r\n",
         "*m",
         LookupOutcome::Done,
         {"", "01 01 01 01 01 01"}},
        {"lines before the first header", "notes\r\n" + block("*m", fingerings(1, 1)) + "*\r\n",
         "*m", LookupOutcome::Done, fingerings(1, 1)},
        {"major header in cp1251", block("*7", ten) + block(kMajorHeader, fingerings(5, 2)) + "*",
         kMajorHeader, LookupOutcome::Done, fingerings(5, 2)},
    };
    // Each case rewrites C.apl, so no case sees an earlier case's file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("C.apl", c.file);
        // The outcome and the handed lines are checked separately, so a right outcome with wrong
        // lines still fails.
        EXPECT_EQ(run("C.apl", c.header), c.outcome);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(Lookup, FileNameIgnoresLetterCase) {
    write("c#.APL", block("*m", fingerings(1, 1)) + "*\r\n");
    EXPECT_EQ(run("C#.apl", "*m"), LookupOutcome::Done);
    EXPECT_EQ(lines, fingerings(1, 1));
}

TEST_F(Lookup, ExactNameWinsOverOtherCase) {
    write("h.apl", block("*m", fingerings(1, 1)) + "*\r\n");
    write("H.apl", block("*m", fingerings(7, 1)) + "*\r\n");
    EXPECT_EQ(run("H.apl", "*m"), LookupOutcome::Done);
    EXPECT_EQ(lines, fingerings(7, 1));
}

TEST_F(Lookup, FilesThatCannotBeOpenedAreMissing) {
    EXPECT_EQ(run("C.apl", "*m"), LookupOutcome::NoFile);
    makeDir("D.apl");
    EXPECT_EQ(run("D.apl", "*m"), LookupOutcome::NoFile);
    // A FIFO with no writer: reported at once, never waited on.
    makeFifo("E.apl");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run("E.apl", "*m"), LookupOutcome::NoFile);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Left out quietly where no such file exists on the system, unlike the read error test below,
    // which is skipped with a message.
    if (makeUnopenable("F.apl")) {
        EXPECT_EQ(run("F.apl", "*m"), LookupOutcome::NoFile);
    }
    // Since run clears lines, this checks only the last run made: F.apl's, or E.apl's when F.apl
    // was left out.
    EXPECT_TRUE(lines.empty());
}

TEST_F(Lookup, ReadErrorAfterOpenIsRaised) {
    if (!makeUnreadable("C.apl")) {
        GTEST_SKIP() << "no unreadable regular file on this system";
    }
    try {
        run("C.apl", "*m");
        FAIL() << "no error";
    } catch (const ladoris::Error& e) {
        EXPECT_STREQ(e.what(), "I/O error 5 in C.apl");  // EIO, and the file it came from
    }
}

TEST(LookupMessages, ShortRootNameAndMessages) {
    // shortRootName keeps the first two characters and those from the eighth on: "abcdefgh" gives
    // "ab" and "h", while "C# (Db)", seven long, gives just "C#".
    const std::pair<const char*, const char*> names[] = {
        {"C", "C"},          {"C# (Db)", "C#"},
        {"A# (B)", "A#"},    {"A# (Bb)", "A#"},
        {"H", "H"},          {"", ""},
        {"ab", "ab"},        {"abc", "ab"},
        {"abcdefgh", "abh"}, {"Привет мир", "Прмир"},
    };
    for (const auto& [root, name] : names) {
        EXPECT_EQ(ladoris::shortRootName(root), name) << root;
    }
    // Both messages append .apl to the short root name they are given.
    EXPECT_EQ(ladoris::noFileMessage("C#"), "Нет файла аппликатур C#.apl !");
    EXPECT_EQ(ladoris::tooLongMessage("A#"), "Добавь * в конец файла A#.apl !");
}
