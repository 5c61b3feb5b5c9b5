// The folder of a tuning and the folder the program starts in. A tuning of the
// user's own is made once in the user's data folder and taken again after;
// a shipped tuning's pitches take its shipped folder; a folder that is not
// whole is made again; a fault leaves nothing half-made; two programs making
// the same tuning at once both end with it whole.
#include "tunings/tuningfolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fingerings/foldertuning.h"
#include "tests/tools/art/art_files.h"
#include "tools/tuning/manifest.h"

namespace {

namespace fs = std::filesystem;
using ladoris::OpenPitch;
using ladoris::art::testing::freshTempDir;
using namespace ladoris::tunings;

// String 1 first, written out apart from the presets.
constexpr OpenPitch kStandard = {64, 59, 55, 50, 45, 40};
constexpr OpenPitch kDropD = {64, 59, 55, 50, 45, 38};
constexpr OpenPitch kOpenC = {64, 60, 55, 48, 43, 36};
const std::string kOpenCName = "C2-G2-C3-G3-C4-E4";
const std::string kOpenCFails = "Строй C2 G2 C3 G3 C4 E4 не записан: ";

void put(const fs::path& file, const std::string& bytes = "*") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A shipped standard folder with drop D beside it, and the user's data folder
// (not made yet), under a fresh folder.
struct Fixture {
    fs::path root;
    Places places;
    fs::path standard() const { return *places.standard; }
};

Fixture fixture(const std::string& tag) {
    Fixture f{freshTempDir(tag), {}};
    f.places.standard = f.root / "share";
    f.places.userData = f.root / "data";
    put(f.root / "share" / "C.apl");
    put(f.root / "share" / "drop-d" / "C.apl");
    return f;
}

// A whole folder of the user's as far as its names go: a fingering file, the
// tuning file and the manifest of both.
void fakeOwnFolder(const fs::path& dir, const std::string& tuningLine) {
    put(dir / "C.apl");
    put(dir / "tuning.txt", tuningLine);
    ladoris::tuning::writeManifest(dir);
}

TEST(TuningFolder, ShippedFoldersAndTheUsersOwnByTheirPitches) {
    const Fixture f = fixture("folders");
    EXPECT_EQ(userTuningFolder(f.places.userData, kOpenC),
              f.root / "data" / "tunings" / kOpenCName);
    EXPECT_EQ(userTuningFolder("/d", {63, 58, 54, 49, 44, 37}),
              fs::path("/d/tunings/C#2-G#2-C#3-F#3-A#3-D#4"));
    EXPECT_EQ(presetFolder("/s", ladoris::tuning::standardPreset()), fs::path("/s"));
    EXPECT_EQ(presetFolder("/s", *ladoris::tuning::findPreset("drop-d")), fs::path("/s/drop-d"));

    EXPECT_EQ(readyFolder(f.places, kStandard), f.standard());
    EXPECT_EQ(readyFolder(f.places, kDropD), f.standard() / "drop-d");
    EXPECT_EQ(readyFolder(f.places, kOpenC), std::nullopt);
    fakeOwnFolder(f.root / "data" / "tunings" / kOpenCName, "C2 G2 C3 G3 C4 E4\n");
    EXPECT_EQ(readyFolder(f.places, kOpenC), f.root / "data" / "tunings" / kOpenCName);
    // A shipped tuning whose folder is missing is the user's to make.
    fs::remove_all(f.standard() / "drop-d");
    EXPECT_EQ(readyFolder(f.places, kDropD), std::nullopt);
    EXPECT_EQ(readyFolder({std::nullopt, f.places.userData}, kStandard), std::nullopt);
    fs::remove_all(f.root);
}

TEST(ChooseStartFolder, TheWorkingDirectoryWithDataElseTheLastTuningElseStandard) {
    enum class Goes { Stays, Standard, DropD, Own };
    struct Case {
        const char* what;
        std::initializer_list<const char*> files;  // in the working directory
        std::optional<OpenPitch> last;
        bool shipped;  // the standard folder was found
        Goes goes;
    };
    const Case cases[] = {
        {"empty", {}, std::nullopt, true, Goes::Standard},
        {"only the fretboard picture", {"textura.bmp"}, std::nullopt, true, Goes::Stays},
        {"only a fingering file", {"c.APL"}, std::nullopt, true, Goes::Stays},
        {"the tones only",
         {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav"},
         kDropD,
         true,
         Goes::Stays},
        {"only a tuning file", {"tuning.txt"}, std::nullopt, true, Goes::Standard},
        {"empty, last in drop D", {}, kDropD, true, Goes::DropD},
        {"empty, last in standard", {}, kStandard, true, Goes::Standard},
        {"empty, last in a tuning of one's own", {}, kOpenC, true, Goes::Own},
        {"empty, no shipped data", {}, std::nullopt, false, Goes::Stays},
        {"empty, no shipped data, last in one's own", {}, kOpenC, false, Goes::Own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f = fixture("start");
        const fs::path own = f.root / "data" / "tunings" / kOpenCName;
        fakeOwnFolder(own, "C2 G2 C3 G3 C4 E4\n");
        const fs::path working = f.root / "working";
        fs::create_directories(working);
        for (const char* name : c.files) {
            put(working / name);
        }
        if (!c.shipped) {
            f.places.standard.reset();
        }
        const StartFolder start = chooseStartFolder(working, f.places, c.last);
        const std::optional<fs::path> expected =
            c.goes == Goes::Stays      ? std::nullopt
            : c.goes == Goes::Standard ? std::optional(f.root / "share")
            : c.goes == Goes::DropD    ? std::optional(f.root / "share" / "drop-d")
                                       : std::optional(own);
        EXPECT_EQ(start.folder, expected);
        EXPECT_EQ(start.message, "");
        fs::remove_all(f.root);
    }
}

// The files of a data folder, written out apart from the generator.
const std::set<std::string> kDataFolderFiles = {
    "C.apl",  "C#.apl",      "D.apl",        "D#.apl",    "E.apl",      "F.apl",
    "F#.apl", "G.apl",       "G#.apl",       "A.apl",     "A#.apl",     "H.apl",
    "B.apl",  "textura.bmp", "1.wav",        "2.wav",     "3.wav",      "4.wav",
    "5.wav",  "6.wav",       "t_europa.bmp", "t_usa.bmp", "tuning.txt", "SHA256SUMS"};

TEST(MakeFolder, MakesATuningOnceTakesItAgainAndMakesItAgainWhenNotWhole) {
    const Fixture f = fixture("make");
    std::vector<std::pair<int, int>> steps;
    const Progress record = [&](int done, int total) { steps.emplace_back(done, total); };
    const fs::path own = f.root / "data" / "tunings" / kOpenCName;

    EXPECT_EQ(makeFolder(f.places, kOpenC, record), own);
    ASSERT_GE(steps.size(), 2u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i], std::make_pair(static_cast<int>(i) + 1, steps.back().second));
    }
    EXPECT_EQ(entries(own), kDataFolderFiles);
    EXPECT_EQ(entries(f.root / "data" / "tunings"), std::set<std::string>{kOpenCName});
    const ladoris::FolderTuning read = ladoris::readFolderTuning(own);
    EXPECT_EQ(read.openPitch, kOpenC);
    EXPECT_EQ(read.error, "");

    // Asked again, and at the next start, it is taken as it is.
    const auto written = fs::last_write_time(own / "C.apl");
    steps.clear();
    EXPECT_EQ(makeFolder(f.places, kOpenC, record), own);
    EXPECT_EQ(chooseStartFolder(f.root / "empty", f.places, kOpenC).folder, own);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(fs::last_write_time(own / "C.apl"), written);
    // A shipped tuning's pitches are its shipped folder; nothing is made.
    EXPECT_EQ(makeFolder(f.places, kDropD, record), f.root / "share" / "drop-d");
    EXPECT_EQ(entries(f.root / "data" / "tunings"), std::set<std::string>{kOpenCName});

    // A folder under the name that is not whole is not taken. (Made again, the
    // ones with a file changed or added by hand stay as they are and say so,
    // as tunegen does: the last one, with a file gone, is made again.)
    const fs::path whole = f.root / "whole";
    fs::copy(own, whole);
    struct Damage {
        const char* what;
        void (*apply)(const fs::path& dir);
    };
    const Damage damages[] = {
        {"no manifest", [](const fs::path& d) { fs::remove(d / "SHA256SUMS"); }},
        {"a tone that is a folder",
         [](const fs::path& d) {
             fs::remove(d / "3.wav");
             fs::create_directory(d / "3.wav");
         }},
        {"the manifest garbled", [](const fs::path& d) { put(d / "SHA256SUMS", "C.apl\n"); }},
        {"the manifest empty", [](const fs::path& d) { put(d / "SHA256SUMS", ""); }},
        {"another tuning named",
         [](const fs::path& d) { put(d / "tuning.txt", "C2 G2 C3 G3 C4 D4\n"); }},
        {"a tone gone", [](const fs::path& d) { fs::remove(d / "3.wav"); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        fs::remove_all(own);
        fs::copy(whole, own);
        EXPECT_EQ(readyFolder(f.places, kOpenC), own);
        d.apply(own);
        EXPECT_EQ(readyFolder(f.places, kOpenC), std::nullopt);
    }
    // The last one is made again when the program starts in it.
    const StartFolder start = chooseStartFolder(f.root / "empty", f.places, kOpenC);
    EXPECT_EQ(start.folder, own);
    EXPECT_EQ(start.message, "");
    EXPECT_EQ(readyFolder(f.places, kOpenC), own);
    EXPECT_EQ(entries(own), kDataFolderFiles);
    EXPECT_EQ(entries(f.root / "data" / "tunings"), std::set<std::string>{kOpenCName});
    fs::remove_all(f.root);
}

// makeFolder in a child process whose files may grow to `fileLimit` bytes at
// most, as on a disk that fills up: its error message, or "" when it made it.
std::string madeInChild(const Places& places, rlim_t fileLimit) {
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileLimit, fileLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string message;
        try {
            makeFolder(places, kOpenC);
        } catch (const TuningFolderError& e) {
            message = e.what();
        }
        const ssize_t n = ::write(pipe[1], message.data(), message.size());
        ::_exit(n == static_cast<ssize_t>(message.size()) ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return message;
}

// A folder that cannot be written says so in one line, leaves nothing behind
// under the name or beside it, and changes nothing of the user's; at start-up
// the program then goes to the standard folder and says why.
TEST(MakeFolder, FaultsSayWhyAndLeaveNothingHalfMade) {
    const Fixture f = fixture("faults");
    const fs::path data = f.root / "data";
    const auto fails = [&](const char* what, const std::string& says) {
        SCOPED_TRACE(what);
        try {
            makeFolder(f.places, kOpenC);
            ADD_FAILURE() << "made";
        } catch (const TuningFolderError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(kOpenCFails, 0), 0u) << message;
            EXPECT_NE(message.find(says), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    };
    // The user's data folder, or its folder of tunings, is a file (a folder
    // that cannot be written, also when the tests run as root).
    put(data, "mine");
    fails("the data folder is a file", "cannot create " + (data / "tunings").string());
    EXPECT_EQ(ladoris::art::testing::readBytes(data), "mine");
    fs::remove(data);
    put(data / "tunings", "mine");
    fails("the folder of tunings is a file", "cannot create");
    const StartFolder start = chooseStartFolder(f.root / "empty", f.places, kOpenC);
    EXPECT_EQ(start.folder, f.root / "share");
    EXPECT_EQ(start.message.rfind(kOpenCFails, 0), 0u) << start.message;
    EXPECT_TRUE(start.message.ends_with("; открыт стандартный строй")) << start.message;
    fs::remove(data / "tunings");

    // A folder of that name that holds a file of the user's is left alone.
    put(data / "tunings" / kOpenCName / "notes.txt", "mine");
    fails("a folder of other things under the name", "notes.txt");
    EXPECT_EQ(entries(data / "tunings" / kOpenCName), std::set<std::string>{"notes.txt"});
    fs::remove_all(data / "tunings" / kOpenCName);

    // The disk fills up half way.
    const std::string full = madeInChild(f.places, 64 * 1024);
    EXPECT_EQ(
        full.rfind(kOpenCFails + "cannot write " + (data / "tunings" / kOpenCName).string(), 0), 0u)
        << full;
    EXPECT_EQ(entries(data / "tunings"), std::set<std::string>{});
    EXPECT_EQ(readyFolder(f.places, kOpenC), std::nullopt);
    fs::remove_all(f.root);
}

// Two programs make the same tuning at once: one writes it, the other waits
// for it and takes it whole, and nothing else is left in the folder.
TEST(MakeFolder, TwoProgramsMakingTheSameTuningBothEndWithItWhole) {
    const Fixture f = fixture("two");
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char byte;
            while (::read(start[0], &byte, 1) > 0) {
            }
            bool wrote = false;
            try {
                const fs::path dir = makeFolder(f.places, kOpenC, [&](int, int) { wrote = true; });
                if (dir != f.root / "data" / "tunings" / kOpenCName) {
                    ::_exit(2);
                }
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(wrote ? 10 : 11);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);  // both go
    std::vector<int> codes;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{10, 11}));  // one wrote it, the other took it
    EXPECT_EQ(readyFolder(f.places, kOpenC), f.root / "data" / "tunings" / kOpenCName);
    EXPECT_EQ(entries(f.root / "data" / "tunings"), std::set<std::string>{kOpenCName});
    fs::remove_all(f.root);
}

}  // namespace
