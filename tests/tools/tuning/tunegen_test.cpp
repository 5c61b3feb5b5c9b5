// tunegen, run as a user runs it: it writes the whole data folder of a tuning,
// the same files as the shipped sets, and it refuses bad input with one line on
// standard error, a non-zero exit and nothing left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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

// Standard through the front end is the shipped standard set to the byte; a
// second run replaces the folder with another tuning's set.
TEST(Tunegen, WritesTheShippedSetsAndReplacesItsOwnFolder) {
    const fs::path dir = ladoris::art::testing::freshTempDir("tunegen_writes");
    for (const auto& [args, shipped] :
         {std::pair{"out/ standard", kDataDir}, {"out D2 A2 D3 G3 B3 E4", kDataDir / "drop-d"}}) {
        const Outcome r = tunegen(dir, args);
        ASSERT_EQ(r.exitCode, 0) << args << ": " << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(entries(dir), std::set<std::string>{"out"}) << args;
        std::set<std::string> expected;
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.is_regular_file()) {
                expected.insert(entry.path().filename().string());
                EXPECT_TRUE(readBytes(entry.path()) ==
                            readBytes(dir / "out" / entry.path().filename()))
                    << args << ": " << entry.path().filename();
            }
        }
        EXPECT_EQ(entries(dir / "out"), expected) << args;
    }
    fs::remove_all(dir);
}

}  // namespace
