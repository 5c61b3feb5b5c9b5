// The data folder's tuning file: read when it is right, standard tuning and one
// clear message when it is there but wrong, nothing to say when it is absent.
#include <gtest/gtest.h>

#include <string>

#include "fingerings/foldertuning.h"
#include "fixture.h"

namespace {

using fingerings_test::LibraryDir;
using ladoris::kStandardTuning;
using ladoris::OpenPitch;
using ladoris::readFolderTuning;

class FolderTuningTest : public LibraryDir {};

TEST_F(FolderTuningTest, ReadOrStandard) {
    struct Case {
        const char* content;  // nullptr: no file
        OpenPitch open;
        const char* error;  // a part of the message, "" for none
    };
    const OpenPitch dropD = {64, 59, 55, 50, 45, 38};
    const std::string huge(5000, ' ');
    const Case cases[] = {
        {nullptr, kStandardTuning, ""},
        {"D2 A2 D3 G3 B3 E4\n", dropD, ""},
        {"# drop D\r\n\r\nD2 A2 D3 G3 B3 E4", dropD, ""},
        {"\357\273\277D2 A2 D3 G3 B3 E4\r\n", dropD, ""},       // saved with a byte order mark
        {"D2 A2 D3 G3 B3 E4\032E2 A2 D3 G3 B3 E4", dropD, ""},  // Ctrl-Z ends the text
        {"\032D2 A2 D3 G3 B3 E4", kStandardTuning, "not 0"},
        {"D2 A2 D3 G3 B3\n", kStandardTuning, "six pitches"},
        {"D2 A2 D3 G3 B3 X4\n", kStandardTuning, "unknown note \"X4\""},
        {"D2 A2 D3 G3 B3 E4\nE2 A2 D3 G3 B3 E4\n", kStandardTuning, "more than one line"},
        {"", kStandardTuning, "not 0"},
        {huge.c_str(), kStandardTuning, "larger than 4 KiB"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "tuning.txt");
        if (c.content != nullptr) {
            write("tuning.txt", c.content);
        }
        const ladoris::FolderTuning t = readFolderTuning(dir);
        EXPECT_EQ(t.openPitch, c.open) << (c.content ? c.content : "(none)");
        if (*c.error == '\0') {
            EXPECT_EQ(t.error, "");
        } else {
            EXPECT_NE(t.error.find(c.error), std::string::npos) << t.error;
            EXPECT_EQ(t.error.rfind("Cannot read the tuning in tuning.txt: ", 0), 0u) << t.error;
        }
    }
}

TEST_F(FolderTuningTest, NameInAnyCaseAndWhatCannotBeRead) {
    write("TUNING.TXT", "D2 A2 D3 G3 B3 E4");
    EXPECT_EQ(readFolderTuning(dir).openPitch[5], 38);
    std::filesystem::remove(dir / "TUNING.TXT");

    makeDir("tuning.txt");
    EXPECT_EQ(readFolderTuning(dir).error,
              "Cannot read the tuning in tuning.txt: not a regular file; standard tuning is used");
    std::filesystem::remove(dir / "tuning.txt");

    std::filesystem::create_symlink("tuning.txt", dir / "tuning.txt");
    EXPECT_EQ(readFolderTuning(dir).error,
              "Cannot read the tuning in tuning.txt: a loop of symbolic links; standard tuning is "
              "used");
}

// White space of any kind separates the pitches and blanks a line; what
// cannot be seen inside a word is written out in the message, which nothing
// cuts short.
TEST_F(FolderTuningTest, InvisibleCharacters) {
    struct Case {
        std::string content;
        const char* error;  // the quoted word and what follows it, "" for none
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"D2\fA2\vD3 G3 B3 E4", ""},                    // form feed, vertical tab
        {"D2\u00A0A2\u2009D3\u202FG3 B3 E4", ""},       // no-break, thin, narrow no-break
        {"D2\u3000A2\u205FD3\u2003G3\u0085B3 E4", ""},  // ideographic, math, em, next line
        {"\f\u00A0\nD2 A2 D3 G3 B3 E4\n\u3000\n", ""},  // lines of white space are blank
        {"\uFEFF\uFEFFD2 A2 D3 G3 B3 E4", ""},          // a doubled byte order mark
        {"D2 A2 D3 G3 B3 E\0"
         "4"s,
         "unknown note \"E\\04\": write a letter"},
        {"D2 A2\uFEFF D3 G3 B3 E4", "unknown note \"A2U+FEFF\": "},
        {"D2 A2 D3\u200B G3 B3 E4", "unknown note \"D3U+200B\": "},
        {"D2 A2 D3 G3 B3 \u202EE4", "unknown note \"U+202EE4\": "},
        {"D2 A2 D3 G3 B3 E\x1B"
         "4",
         "unknown note \"E\\x1B4\": "},
        {"D2 A2 D3 G3 B3 E\xFF", "unknown note \"E\\xFF\": "},
        {"# drop D\n\u00A0# still a comment\nD2 A2 D3 G3 B3 E\\4", "unknown note \"E\\\\4\": "},
    };
    const OpenPitch dropD = {64, 59, 55, 50, 45, 38};
    for (const Case& c : cases) {
        write("tuning.txt", c.content);
        const ladoris::FolderTuning t = readFolderTuning(dir);
        if (*c.error == '\0') {
            EXPECT_EQ(t.openPitch, dropD) << c.content;
            EXPECT_EQ(t.error, "") << c.content;
        } else {
            EXPECT_EQ(t.openPitch, kStandardTuning) << c.content;
            EXPECT_NE(t.error.find(c.error), std::string::npos) << t.error;
            EXPECT_EQ(t.error.find('\0'), std::string::npos) << t.error;
            EXPECT_TRUE(t.error.ends_with("; standard tuning is used")) << t.error;
        }
    }
}

}  // namespace
