// tunegen, run as a user runs it: it writes the whole data folder of a tuning,
// the same files as the shipped sets, with the tuning file and a manifest that
// sha256sum accepts; it refuses bad input with one line on standard error, a
// non-zero exit and nothing left behind, and never replaces a file changed by
// hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "fingerings/foldertuning.h"
#include "tests/tools/art/art_files.h"

namespace {

namespace fs = std::filesystem;
using ladoris::art::testing::readBytes;

const fs::path kDataDir = LADORIS_DATA_DIR;

struct Outcome {
    int exitCode = -1;
    std::string err;
};

// Runs `shellPrefix tunegen args` in `dir` with standard error captured.
Outcome tunegen(const fs::path& dir, const std::string& args, const std::string& shellPrefix = "") {
    const fs::path errFile = dir / "stderr.txt";
    const std::string command = "cd '" + dir.string() + "' && " + shellPrefix + "'" + TUNEGEN_PATH +
                                "' " + args + " 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    Outcome r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readBytes(errFile);
    fs::remove(errFile);
    return r;
}

std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Whether sha256sum, apart from our own checksums, accepts the folder's manifest.
bool manifestHolds(const fs::path& dir) {
    const std::string command = "cd '" + dir.string() + "' && sha256sum --quiet -c SHA256SUMS";
    return std::system(command.c_str()) == 0;
}

TEST(Tunegen, RefusesBadInputAndLeavesNothingBehind) {
    const fs::path dir = ladoris::art::testing::freshTempDir("tunegen_refuses");
    std::ofstream(dir / "a-file") << "x";
    fs::create_directory(dir / "notes");
    std::ofstream(dir / "notes" / "mine.txt") << "keep me";
    struct Case {
        const char* args;
        const char* says;
        const char* shellPrefix;
    };
    const Case cases[] = {
        {"out D2 A2 D3 G3 B3", "six pitches", ""},
        {"out 'D2 A2 D3 G3 B3 H#'", "unknown note \"H#\"", ""},
        {"out X2 A2 D3 G3 B3 E4", "unknown note \"X2\"", ""},
        {"out B0 A2 D3 G3 B3 E4", "below C1", ""},
        {"out D2 A2 D3 G3 B3 D6", "above C6", ""},
        {"out drop-q", "unknown tuning \"drop-q\"", ""},
        {"missing/out standard", "cannot write missing/out: there is no folder", ""},
        {"a-file/out standard", "cannot write a-file/out", ""},
        {"a-file standard", "cannot write a-file: it exists and is not a folder", ""},
        {"notes standard", "it holds mine.txt, which is not a data file", ""},
        {"'' standard", "tunegen: no folder given: its name is empty", ""},
        {"out standard", "tunegen: cannot write out: the working folder no longer exists",
         "mkdir gone && cd gone && rmdir ../gone && "},
        {"--presets ''", "tunegen: no folder given: its name is empty", ""},
        // The usage names the letters a pitch may take.
        {"out", "H is taken as B", ""},
        // The disk fills up half way through the fingering files.
        {"out standard", "cannot write out", "trap '' XFSZ; ulimit -f 64; "},
    };
    const std::set<std::string> before = entries(dir);
    for (const Case& c : cases) {
        const Outcome r = tunegen(dir, c.args, c.shellPrefix);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
        EXPECT_EQ(entries(dir), before) << c.args;
    }
    EXPECT_EQ(entries(dir / "notes"), std::set<std::string>{"mine.txt"});
    fs::remove_all(dir);
}

// Standard through the front end is the shipped standard set to the byte, with
// the manifest beside it; a second run replaces the folder with another
// tuning's set, after putting back the folder that a run killed between its
// two renames left aside and removing its half-written staging folder.
TEST(Tunegen, WritesTheShippedSetsAndReplacesItsOwnFolder) {
    const fs::path dir = ladoris::art::testing::freshTempDir("tunegen_writes");
    struct Run {
        const char* tuning;
        fs::path shipped;
        ladoris::OpenPitch openPitch;  // string 1 first, written out apart from the presets
    };
    const Run runs[] = {{"standard", kDataDir, {64, 59, 55, 50, 45, 40}},
                        {"D2 A2 D3 G3 B3 E4", kDataDir / "drop-d", {64, 59, 55, 50, 45, 38}}};
    for (const Run& run : runs) {
        const Outcome r = tunegen(dir, std::string("out/ '") + run.tuning + "'");
        ASSERT_EQ(r.exitCode, 0) << run.tuning << ": " << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(entries(dir), std::set<std::string>{"out"}) << run.tuning;
        std::set<std::string> expected = {"SHA256SUMS"};
        for (const auto& entry : fs::directory_iterator(run.shipped)) {
            if (entry.is_regular_file()) {
                expected.insert(entry.path().filename().string());
                EXPECT_TRUE(readBytes(entry.path()) ==
                            readBytes(dir / "out" / entry.path().filename()))
                    << run.tuning << ": " << entry.path().filename();
            }
        }
        EXPECT_EQ(entries(dir / "out"), expected) << run.tuning;
        EXPECT_TRUE(manifestHolds(dir / "out")) << run.tuning;
        const ladoris::FolderTuning read = ladoris::readFolderTuning(dir / "out");
        EXPECT_EQ(read.error, "") << run.tuning;
        EXPECT_EQ(read.openPitch, run.openPitch) << run.tuning;

        fs::rename(dir / "out", dir / ".out.old-77");
        fs::create_directory(dir / ".out.part-78");
        std::ofstream(dir / ".out.part-78" / "C.apl") << "*";
    }
    fs::remove_all(dir);
}

// A folder that tunegen wrote is replaced only while every file is as the
// manifest says: an edited or added file stops it with one line naming the
// file, and nothing changes. Without the manifest only the names are checked,
// as before there was one. The folder's name takes the file system's whole
// 255 bytes.
TEST(Tunegen, KeepsHandEdits) {
    const fs::path dir = ladoris::art::testing::freshTempDir("tunegen_edits");
    const std::string out(255, 'o');
    ASSERT_EQ(tunegen(dir, out + " drop-d").exitCode, 0);
    const fs::path written = dir / "written";
    fs::rename(dir / out, written);
    struct Case {
        const char* file;
        const char* bytes;  // appended
        const char* says;
    };
    const Case cases[] = {
        {"C.apl", "03 05 05 05 03 99\r\n", "C.apl was changed by hand"},
        {"tuning.txt", "# mine\n", "tuning.txt was changed by hand"},
        {"Cm.apl", "*m\r\n", "Cm.apl was added by hand"},
        {"SHA256SUMS", "not a checksum\n", "SHA256SUMS was changed by hand"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / out);
        fs::copy(written, dir / out);
        std::ofstream(dir / out / c.file, std::ios::binary | std::ios::app) << c.bytes;
        const std::string before = readBytes(dir / out / c.file);
        const Outcome r = tunegen(dir, out + " open-g");
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_EQ(r.err, "tunegen: cannot write " + out + ": " + c.says +
                             "; give a new folder or remove it first\n");
        EXPECT_EQ(readBytes(dir / out / c.file), before);
        EXPECT_EQ(ladoris::readFolderTuning(dir / out).openPitch,
                  (ladoris::OpenPitch{64, 59, 55, 50, 45, 38}))
            << c.file << ": still drop D";
        EXPECT_EQ(entries(dir), (std::set<std::string>{out, "written"})) << c.file;
    }
    // A file missing from the folder loses nothing; without the manifest only
    // the names count, as before there was one.
    for (const char* removed : {"6.wav", "SHA256SUMS"}) {
        fs::remove_all(dir / out);
        fs::copy(written, dir / out);
        std::ofstream(dir / out / "C.apl", std::ios::binary | std::ios::app)
            << (removed == std::string("6.wav") ? "" : "03 05 05 05 03 99\r\n");
        fs::remove(dir / out / removed);
        const Outcome r = tunegen(dir, out + " open-g");
        EXPECT_EQ(r.exitCode, 0) << removed << ": " << r.err;
        EXPECT_EQ(ladoris::readFolderTuning(dir / out).openPitch,
                  (ladoris::OpenPitch{62, 59, 55, 50, 43, 38}))
            << removed;
        EXPECT_TRUE(manifestHolds(dir / out)) << removed;
    }
    fs::remove_all(dir);
}

}  // namespace
