#include "fingerings/identify.h"

#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/error.h"
#include "files/filelookup.h"
#include "fingerings/lookup.h"
#include "fixture.h"

using ladoris::NamingMode;
using namespace fingerings_test;

namespace {

constexpr const char* kKey = "01 02 02 03 00 99";

class Identify : public LibraryDir {
  protected:
    // What the scan appends to the result field, joined.
    std::string scan(std::string_view key, NamingMode mode = NamingMode::Europe) {
        std::string result;
        ladoris::identifyChord(reader, dir, key, mode,
                               [&](const std::string& name) { result += name; });
        return result;
    }
};

}  // namespace

TEST(TypedKey, FieldsJoinedByOneBlank) {
    EXPECT_EQ(ladoris::typedKey({"01", "02", "02", "03", "00", "99"}), kKey);
    EXPECT_EQ(ladoris::typedKey({"01", "02", "2", "03", "00", "99"}), "01 02 2 03 00 99");
    EXPECT_EQ(ladoris::typedKey({"", "", "", "", "", ""}), "     ");
}

TEST_F(Identify, ListingTakesRegularVisibleAplFilesInNameOrder) {
    for (const char* name : {"G.apl", "A.apl", "c.APL", "C.old.apl", "B.Apl", ".x.apl", "notes.txt",
                             "apl", "E.apl.bak", "Fapl"}) {
        write(name, "*\r\n");
    }
    makeDir("D.apl");
    makeFifo("F.apl");
    std::filesystem::create_symlink(dir / "G.apl", dir / "L.apl");
    std::filesystem::create_symlink(dir / "missing", dir / "M.apl");
    const std::vector<std::string> expected = {"A.apl", "B.Apl", "C.old.apl",
                                               "G.apl", "L.apl", "c.APL"};
    EXPECT_EQ(ladoris::listFingeringFiles(dir), expected);
}

// Of names that differ in letter case alone, the one the lookup reads: the
// program's own spelling of a root's file, else the first in byte order, of
// entries of any kind; a folder chosen so leaves its root without a file in
// both directions.
TEST_F(Identify, OneFileOfNamesThatDifferInCaseAlone) {
    for (const char* name : {"c.apl", "C.apl", "C.APL", "D.APL", "d.Apl", "x.apl", "X.APL", "H.apl",
                             "h.APL", "b.apl", "e.apl"}) {
        write(name, "*\r\n");
    }
    makeDir("E.apl");
    const std::vector<std::string> listing = ladoris::listFingeringFiles(dir);
    const std::vector<std::string> expected = {"C.apl", "D.APL", "H.apl", "X.APL", "b.apl"};
    EXPECT_EQ(listing, expected);
    for (const char* name : {"C.apl", "D.apl", "E.apl", "H.apl", "B.apl"}) {
        const std::filesystem::path looked = ladoris::resolveFileName(name, dir);
        const bool scanned =
            std::find(listing.begin(), listing.end(), looked.filename()) != listing.end();
        EXPECT_EQ(scanned, std::filesystem::is_regular_file(looked)) << name << ": " << looked;
    }
}

TEST_F(Identify, FolderThatCannotBeListedSaysSo) {
    write("plain.txt", "x");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir / "absent", "Cannot read the folder: No such file or directory"},
        {dir / "plain.txt", "Cannot read the folder: Not a directory"},
    };
    for (const auto& [path, message] : cases) {
        try {
            ladoris::listFingeringFiles(path);
            ADD_FAILURE() << path << " was listed";
        } catch (const ladoris::Error& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_THROW(ladoris::identifyChord(reader, path, kKey, NamingMode::Europe,
                                            [](const std::string&) {}),
                     ladoris::Error);
    }
}

// A folder that can be entered but not listed, made so and back while the
// scan is in use. Root reads any folder, so the user's view is taken in a child
// process, which as root becomes the user nobody first: there the lookup still
// reads C.apl by its name, and the scan says why it cannot list the folder.
TEST_F(Identify, FolderThatCanBeEnteredButNotRead) {
    write("C.apl", crlf({"*m", kKey, "*"}));
    EXPECT_EQ(scan(kKey), "Cm  ");
    const auto asUser = [&] {
        int out[2];
        if (::pipe(out) != 0) {
            return std::string("no pipe");
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            std::string seen;
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                seen = "cannot become nobody";
            } else {
                int lines = 0;
                ladoris::applicature(reader, dir, "C.apl", "*m",
                                     [&](std::string_view) { ++lines; });
                seen = "lookup " + std::to_string(lines) + ", scan ";
                try {
                    seen += scan(kKey);
                } catch (const ladoris::Error& e) {
                    seen += e.what();
                }
            }
            const bool written =
                ::write(out[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
            ::_exit(written ? 0 : 1);
        }
        ::close(out[1]);
        std::string seen;
        char buffer[256];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
            seen.append(buffer, static_cast<size_t>(n));
        }
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return seen;
    };
    std::filesystem::permissions(dir, std::filesystem::perms(0311));
    EXPECT_EQ(asUser(), "lookup 1, scan Cannot read the folder: Permission denied");
    std::filesystem::permissions(dir, std::filesystem::perms(0755));
    EXPECT_EQ(asUser(), "lookup 1, scan Cm  ");
}

TEST_F(Identify, NamesEveryMatchInFileOrder) {
    write("C.apl", crlf({"*m", "01 01 01 01 01 01", "*6", kKey, "*"}));
    write("A.apl", crlf({"*7", "03 03 03 03 03 03", "*m7", kKey, "*9", kKey, "*"}));
    write("G.apl", crlf({kMajorHeader, kKey, "*"}));
    EXPECT_EQ(scan(kKey), "Am7  A9  C6  G  ");
    EXPECT_EQ(scan("01 01 01 01 01 99"), "");
}

// The folder is listed once, before any file is read: a file renamed after its
// turn is not read again under its new name, and one renamed or removed before
// its turn is passed over, so no chord is named twice.
TEST_F(Identify, FilesRenamedDuringTheScanAreReadOnceAtMost) {
    write("C.apl", crlf({"*m", kKey}));
    write("D.apl", crlf({"*7", kKey}));
    write("E.apl", crlf({"*9", kKey}));
    write("F.apl", crlf({"*6", kKey}));
    std::string result;
    ladoris::identifyChord(reader, dir, kKey, NamingMode::Europe, [&](const std::string& name) {
        if (result.empty()) {
            std::filesystem::rename(dir / "C.apl", dir / "G.apl");  // being read
            std::filesystem::rename(dir / "E.apl", dir / "e.apl");  // not yet read
            std::filesystem::remove(dir / "F.apl");
        }
        result += name;
    });
    EXPECT_EQ(result, "Cm  D7  ");
}

// The twelfth root's two files: one of them in each mode, whatever their case,
// named by the mode's letter.
TEST_F(Identify, TwelfthRootIsNamedByTheMode) {
    struct Case {
        std::vector<const char*> files;  // each holds the key under "*m"
        const char* europe;
        const char* usa;
    };
    const Case cases[] = {
        {{"H.apl", "B.apl", "b.apl"}, "Hm  ", "Bm  "},
        {{"B.APL", "H.APL"}, "Hm  ", "Bm  "},
        {{"b.apl", "H.apl"}, "Hm  ", "Bm  "},
        {{"h.apl"}, "Hm  ", ""},
        {{"b.apl"}, "", "Bm  "},
    };
    for (const Case& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::filesystem::remove(entry.path());
        }
        for (const char* name : c.files) {
            write(name, crlf({"*m", kKey, "*"}));
        }
        EXPECT_EQ(scan(kKey, NamingMode::Europe), c.europe) << c.files[0];
        EXPECT_EQ(scan(kKey, NamingMode::Usa), c.usa) << c.files[0];
    }
}

// A root's file names its chords by the root's letter name, whatever the
// case of the file's name; other names as the file system spells them.
TEST_F(Identify, RootsAreNamedByTheirLetterNames) {
    for (const char* name : {"c.apl", "c#.APL", "a#.apl", "Fis.apl"}) {
        write(name, crlf({"*m", kKey}));
    }
    EXPECT_EQ(scan(kKey), "Fism  A#m  C#m  Cm  ");
}

// With a capo the scan names the chords as they sound: a root's letter name
// raised by the capo's semitones, round the octave and into the twelfth root's
// name of the mode; other names stay as they are.
TEST_F(Identify, RootsRaisedByACapo) {
    for (const char* name : {"C.apl", "A#.apl", "h.apl", "B.apl", "Fis.apl"}) {
        write(name, crlf({"*m", kKey}));
    }
    const auto raised = [&](int raise, NamingMode mode) {
        std::string result;
        ladoris::identifyChord(
            reader, dir, kKey, mode, [&](const std::string& name) { result += name; }, raise);
        return result;
    };
    // Files in name order: A#, B (USA) or C, Fis, h (Europe).
    EXPECT_EQ(raised(0, NamingMode::Europe), "A#m  Cm  Fism  Hm  ");
    EXPECT_EQ(raised(2, NamingMode::Europe), "Cm  Dm  Fism  C#m  ");
    EXPECT_EQ(raised(1, NamingMode::Europe), "Hm  C#m  Fism  Cm  ");
    EXPECT_EQ(raised(1, NamingMode::Usa), "Bm  Cm  C#m  Fism  ");
    EXPECT_EQ(raised(12, NamingMode::Usa), "A#m  Bm  Cm  Fism  ");
    EXPECT_EQ(ladoris::chordRootName("a#.APL", NamingMode::Usa, 1), "B");
    EXPECT_EQ(ladoris::chordRootName("C.old.apl", NamingMode::Europe, 11), "H");
}

TEST_F(Identify, LineIsSearchedWithinTheKey) {
    write("C.apl",
          crlf({"*m", "02 03", "", "01 02 02 03 00 99 ", "01 02 02 03 00 99 00", "*7", "99", "*"}));
    EXPECT_EQ(scan(kKey), "Cm  C7  ");
    // A field of one character: a 16-character key matches no full fingering line.
    write("C.apl", crlf({"*m", kKey, "*"}));
    EXPECT_EQ(scan("01 02 02 3 00 99"), "");
}

TEST_F(Identify, TypeNameCarriesAcrossFiles) {
    write("A.apl", crlf({kKey, "*m", "*7+5", "05 05 05 05 05 05"}));  // no end line needed
    write("C.apl", crlf({kKey, "*sus", "*x" + kMajorHeader + "y", kKey}));
    write("D.apl", crlf({"*dim ", kKey, "*", kKey}));
    EXPECT_EQ(scan(kKey), "A  C7+5  C  Ddim   D  ");
}

TEST_F(Identify, FileTextRules) {
    write("A.apl",
          "*m\r\n" + std::string(kKey) + "\x1a\r\n*7\r\n" + kKey + "\r\n");  // Ctrl-Z ends the file
    write("C.apl", "*m\n" + std::string(kKey) + "\n*\n");  // LF alone: one line with stars
    write("D.apl", "*m\r" + std::string(kKey));            // CR alone, no final line end
    EXPECT_EQ(scan(kKey), "Am  Dm  ");
}

TEST_F(Identify, BaseNameEndsAtTheFirstDot) {
    write("C.old.apl", crlf({"*m", kKey}));
    write("Cis.apl", crlf({"*"
                           "\xE4\xF3\xF0",
                           kKey}));       // a cp1251 type name arrives as UTF-8
    write("Ля.apl", crlf({"*m", kKey}));  // a file name is taken as the file system spells it
    EXPECT_EQ(scan(kKey), "Cm  Cisдур  Ляm  ");
}

TEST_F(Identify, SpecialFilesAreNotScanned) {
    write("A.apl", crlf({"*m", kKey}));
    makeDir("D.apl");
    makeFifo("F.apl");
    write(".x.apl", crlf({"*7", kKey}));
    EXPECT_EQ(scan(kKey), "Am  ");
}

TEST_F(Identify, UnopenableFileEndsTheScanAfterEarlierNames) {
    write("A.apl", crlf({"*m", kKey}));
    write("G.apl", crlf({"*7", kKey}));
    if (!makeUnopenable("C.apl")) {
        GTEST_SKIP() << "no unopenable regular file on this system";
    }
    std::string result;
    try {
        ladoris::identifyChord(reader, dir, kKey, NamingMode::Europe,
                               [&](const std::string& name) { result += name; });
        FAIL() << "no error";
    } catch (const ladoris::Error& e) {
        EXPECT_STREQ(e.what(), "File access denied in C.apl");
    }
    EXPECT_EQ(result, "Am  ");
}

TEST_F(Identify, ReadErrorEndsTheScanAfterEarlierNames) {
    write("A.apl", crlf({"*m", kKey}));
    write("G.apl", crlf({"*7", kKey}));
    if (!makeUnreadable("C.apl")) {
        GTEST_SKIP() << "no unreadable regular file on this system";
    }
    std::string result;
    try {
        ladoris::identifyChord(reader, dir, kKey, NamingMode::Europe,
                               [&](const std::string& name) { result += name; });
        FAIL() << "no error";
    } catch (const ladoris::Error& e) {
        EXPECT_TRUE(std::string_view(e.what()).ends_with(" in C.apl")) << e.what();
    }
    EXPECT_EQ(result, "Am  ");
}

// The header line of a match is the last line before it that holds a star, with
// the line ends of the fingering files; it is found back from the match.
TEST_F(Identify, HeaderLineIsTheLastLineWithAStarBeforeTheMatch) {
    const std::string other = "03 03 03 03 03 03";
    write("A.apl", crlf({"*m", other, other, "*7", other, kKey, other, "*9", kKey}));
    write("C.apl", "*sus\r\n\n*m\r\n" + std::string(kKey) + "\r\n");  // "\n*m" after CR LF
    write("D.apl", "*6\r" + std::string(kKey) + "\rx*y\r\n" + kKey);  // CR alone; a star inside
    write("E.apl", crlf({kKey}));  // no header of its own: the one carried over
    write("F.apl", crlf({"*m7", other}));
    write("G.apl", crlf({kKey}));
    EXPECT_EQ(scan(kKey), "A7  A9  C*m  D6  D*y  E*y  Gm7  ");
}

TEST_F(Identify, ThousandsOfMatchesAreAllNamed) {
    std::string flood = "*\r\n";
    for (int i = 0; i < 11000; ++i) {
        flood += "0\r\n";
    }
    write("Z.apl", flood);
    std::string expected;
    for (int i = 0; i < 11000; ++i) {
        expected += "Z  ";
    }
    EXPECT_EQ(scan(kKey), expected);
}

// A file saved as UTF-8: the other headers are ASCII and read alike, but the
// major chord type's header is not the Windows-1251 one, so its bytes are read
// as a type name of their own, which shows up garbled.
TEST_F(Identify, MajorHeaderSavedAsUtf8GivesItsBytesAsTheTypeName) {
    write("C.apl", crlf({"*мажор", kKey, "*m", kKey}));
    EXPECT_EQ(scan(kKey), "CРјР°Р¶РѕСЂ  Cm  ");
}

TEST_F(Identify, NoDescriptorIsLeftOpen) {
    const auto openDescriptors = [] {
        int count = 0;
        if (DIR* d = ::opendir("/proc/self/fd")) {
            while (::readdir(d) != nullptr) {
                ++count;
            }
            ::closedir(d);
        }
        return count;
    };
    write("A.apl", crlf({"*m", kKey}));
    write("plain.txt", "x");
    const bool unreadable = makeUnreadable("C.apl");
    const int before = openDescriptors();
    ladoris::listFingeringFiles(dir);
    for (const auto& path : {dir / "absent", dir / "plain.txt"}) {
        EXPECT_THROW(ladoris::listFingeringFiles(path), ladoris::Error);
    }
    if (unreadable) {
        EXPECT_THROW(scan(kKey), ladoris::Error);
    }
    std::filesystem::remove(dir / "C.apl");
    EXPECT_EQ(scan(kKey), "Am  ");
    // With one descriptor to spare the folder opens, but its copy for the
    // listing does not: the listing fails, and nothing stays open.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::string error;
    try {
        ladoris::listFingeringFiles(dir);
    } catch (const ladoris::Error& e) {
        error = e.what();
    }
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    EXPECT_EQ(error, "Cannot read the folder: Too many open files");
    EXPECT_EQ(openDescriptors(), before);
}
