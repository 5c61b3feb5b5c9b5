// Replacing a folder survives a kill at every step. A child process runs the
// replacement and is killed (SIGKILL from the step hook) between two steps;
// then the folder must be whole, old or new, and the next run must find it so
// and leave nothing hidden behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/tools/art/art_files.h"
#include "tools/tuning/folderswap.h"

namespace {

namespace fs = std::filesystem;
using ladoris::art::testing::freshTempDir;
using ladoris::art::testing::readBytes;
using ladoris::tuning::replaceFolder;
using Step = ladoris::tuning::testing::Step;

// A folder's regular files and what they hold; {} for a folder that is not there.
using Contents = std::map<std::string, std::string>;

Contents contentsOf(const fs::path& dir) {
    Contents c;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            c[entry.path().filename().string()] = readBytes(entry.path());
        }
    }
    return c;
}

void write(const fs::path& dir, const Contents& c) {
    fs::create_directories(dir);
    for (const auto& [name, bytes] : c) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
}

std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

const Contents kOld = {{"a.apl", "old a"}, {"b.apl", "old b"}};
const Contents kNew = {{"a.apl", "new a"}, {"b.apl", "new b"}, {"c.apl", "new c"}};
const Contents kNewer = {{"a.apl", "newer a"}};

std::optional<Step> killAt;  // the step whose end kills the child
bool killWhileFilling = false;

void killAtStep(Step step) {
    if (killAt == step) {
        ::kill(::getpid(), SIGKILL);
    }
}

// What a killed run's replacement writes: kNew, one file at a time.
void fillNew(const fs::path& staging) {
    for (const auto& file : kNew) {
        write(staging, {file});
        if (killWhileFilling) {
            ::kill(::getpid(), SIGKILL);
        }
    }
}

// Runs replaceFolder(dir, kNew) in a child; true when the child was killed.
bool killedChildRun(const fs::path& dir) {
    const pid_t child = ::fork();
    if (child == 0) {
        ladoris::tuning::testing::setStepHook(killAtStep);
        try {
            replaceFolder(dir, fillNew, [](const fs::path&) {});
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

const std::string kLongName(255, 'x');

TEST(ReplaceFolder, KillAtEveryStepLeavesTheFolderWholeAndTheNextRunCleansUp) {
    enum class Before { Absent, Old };
    enum class After { Absent, Old, New, Aside };  // Aside: empty name, the old one hidden
    struct Case {
        const char* what;
        bool exchangeRefused;
        Before before;
        std::optional<Step> killAt;  // none: while filling
        After after;
        std::string name = "f";
    };
    const Case cases[] = {
        {"new folder, while filling", false, Before::Absent, std::nullopt, After::Absent},
        {"new folder, filled", false, Before::Absent, Step::Filled, After::Absent},
        {"new folder, placed", false, Before::Absent, Step::Placed, After::New},
        {"exchange, cleaned up", false, Before::Old, Step::CleanedUp, After::Old},
        {"exchange, while filling", false, Before::Old, std::nullopt, After::Old},
        {"exchange, filled", false, Before::Old, Step::Filled, After::Old},
        {"exchange, exchanged", false, Before::Old, Step::Exchanged, After::New},
        {"exchange, exchanged, long name", false, Before::Old, Step::Exchanged, After::New,
         kLongName},
        {"two renames, filled", true, Before::Old, Step::Filled, After::Old},
        {"two renames, moved aside", true, Before::Old, Step::MovedAside, After::Aside},
        {"two renames, moved aside, long name", true, Before::Old, Step::MovedAside, After::Aside,
         kLongName},
        {"two renames, placed", true, Before::Old, Step::Placed, After::New},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path parent = freshTempDir("replace_kill");
        const fs::path dir = parent / c.name;
        if (c.before == Before::Old) {
            write(dir, kOld);
        }
        ladoris::tuning::testing::setExchangeRefused(c.exchangeRefused);
        killAt = c.killAt;
        killWhileFilling = !c.killAt;
        ASSERT_TRUE(killedChildRun(dir));

        const Contents expected = c.after == After::Old   ? kOld
                                  : c.after == After::New ? kNew
                                                          : Contents{};
        EXPECT_EQ(contentsOf(dir), expected);
        EXPECT_EQ(fs::exists(dir), c.after == After::Old || c.after == After::New);

        // The next run finds the folder as the killed one left it, the old one
        // put back, and leaves only its own folder in the parent.
        std::optional<Contents> found;
        replaceFolder(
            dir, [](const fs::path& staging) { write(staging, kNewer); },
            [&](const fs::path& existing) {
                if (!found) {
                    found = contentsOf(existing);
                }
            });
        const Contents foundExpected = c.after == After::Aside ? kOld : expected;
        EXPECT_EQ(found.value_or(Contents{}), foundExpected);
        EXPECT_EQ(contentsOf(dir), kNewer);
        EXPECT_EQ(entries(parent), std::set<std::string>{c.name});
        fs::remove_all(parent);
    }
    ladoris::tuning::testing::setExchangeRefused(false);
    killAt.reset();
    killWhileFilling = false;
}

// Leftovers of killed runs are recognised by the folder's name and a number
// alone: the newest folder moved aside comes back, the rest go, and hidden
// folders of other names stay.
TEST(ReplaceFolder, CleansOnlyItsOwnLeftovers) {
    const fs::path parent = freshTempDir("replace_leftovers");
    write(parent / ".f.old-11", {{"a.apl", "older"}});
    write(parent / ".f.old-12", kOld);
    fs::last_write_time(parent / ".f.old-11",
                        fs::last_write_time(parent / ".f.old-12") - std::chrono::hours(1));
    write(parent / ".f.part-13", {{"a.apl", "half"}});
    write(parent / ".f.part-x", {{"keep", "not ours"}});
    write(parent / ".g.old-14", {{"keep", "another folder's"}});
    write(parent / ".f.old-15.old-16", {{"keep", "the folder \".f.old-15\"'s"}});
    Contents found;
    replaceFolder(
        parent / "f", [](const fs::path& staging) { write(staging, kNew); },
        [&](const fs::path& existing) { found = contentsOf(existing); });
    EXPECT_EQ(found, kOld);
    EXPECT_EQ(contentsOf(parent / "f"), kNew);
    EXPECT_EQ(entries(parent),
              (std::set<std::string>{"f", ".f.part-x", ".g.old-14", ".f.old-15.old-16"}));
    fs::remove_all(parent);
}

// A folder that `keep` accepts, once the clean-up has run, stays as it is and
// nothing is written; one it refuses is replaced, and a missing one is written
// without asking it.
TEST(ReplaceFolder, KeepsAFolderItAccepts) {
    const fs::path parent = freshTempDir("replace_keep");
    write(parent / ".f.part-13", {{"a.apl", "half"}});
    write(parent / "f", kOld);
    int fills = 0;
    const auto fill = [&](const fs::path& staging) {
        ++fills;
        write(staging, kNew);
    };
    const auto any = [](const fs::path&) {};
    std::vector<Contents> asked;
    const auto keepOld = [&](const fs::path& existing) {
        asked.push_back(contentsOf(existing));
        return contentsOf(existing) == kOld;
    };
    EXPECT_FALSE(replaceFolder(parent / "f", fill, any, keepOld));
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(contentsOf(parent / "f"), kOld);
    EXPECT_EQ(entries(parent), std::set<std::string>{"f"});  // cleaned up all the same

    write(parent / "f", {{"a.apl", "damaged"}});
    EXPECT_TRUE(replaceFolder(parent / "f", fill, any, keepOld));
    EXPECT_EQ(contentsOf(parent / "f"), kNew);

    EXPECT_TRUE(replaceFolder(parent / "g", fill, any, keepOld));
    EXPECT_EQ(contentsOf(parent / "g"), kNew);
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(asked.size(), 2u);
    fs::remove_all(parent);
}

// A run holds the parent folder locked from its clean-up to its end, so the
// next run's clean-up never takes a live run's staging folder for a killed
// one's: here a child is stopped after filling while the parent tries the lock.
int stopPipe[2];  // the child writes when it has filled, then reads until closed

void stopWhenFilled(Step step) {
    if (step == Step::Filled) {
        char byte = 'f';
        EXPECT_EQ(::write(stopPipe[1], &byte, 1), 1);
        while (::read(stopPipe[0], &byte, 1) > 0) {
        }
    }
}

TEST(ReplaceFolder, HoldsTheParentLockedWhileItRuns) {
    const fs::path parent = freshTempDir("replace_lock");
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(toParent[0]);
        ::close(toChild[1]);
        stopPipe[0] = toChild[0];
        stopPipe[1] = toParent[1];
        ladoris::tuning::testing::setStepHook(stopWhenFilled);
        replaceFolder(parent / "f", fillNew, [](const fs::path&) {});
        ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    char byte = 0;
    ASSERT_EQ(::read(toParent[0], &byte, 1), 1);  // the child has filled
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    ::close(toChild[1]);  // lets the child go on
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
    ::close(toParent[0]);
    EXPECT_EQ(contentsOf(parent / "f"), kNew);
    fs::remove_all(parent);
}

// A refusal, at the first look or at the last one just before the swap (a file
// edited while the new folder was written), or a failure while filling,
// changes nothing and leaves nothing behind; names up to the file system's 255
// bytes work, the longest of several bytes a character too.
TEST(ReplaceFolder, RefusalsChangeNothingAndLongNamesWork) {
    const std::string cyrillic = [] {
        std::string s;
        for (int i = 0; i < 127; ++i) {
            s += "я";
        }
        return s + "x";
    }();
    for (const bool refused : {false, true}) {
        ladoris::tuning::testing::setExchangeRefused(refused);
        for (const std::string& name : {std::string(244, 'y'), kLongName, cyrillic}) {
            const fs::path parent = freshTempDir("replace_long");
            replaceFolder(
                parent / name, [](const fs::path& s) { write(s, kOld); }, [](const fs::path&) {});
            replaceFolder(
                parent / name, [](const fs::path& s) { write(s, kNew); }, [](const fs::path&) {});
            EXPECT_EQ(contentsOf(parent / name), kNew) << name.size();
            EXPECT_EQ(entries(parent), std::set<std::string>{name});
            fs::remove_all(parent);
        }
        const fs::path parent = freshTempDir("replace_refused");
        write(parent / "f", kOld);
        for (const int refuseAtLook : {1, 2, 0}) {
            int looks = 0;
            EXPECT_THROW(replaceFolder(
                             parent / "f",
                             [&](const fs::path& s) {
                                 write(s, kNew);
                                 if (refuseAtLook == 0) {
                                     throw std::runtime_error("disk full");
                                 }
                             },
                             [&](const fs::path&) {
                                 if (++looks == refuseAtLook) {
                                     throw std::runtime_error("changed by hand");
                                 }
                             }),
                         std::runtime_error);
            EXPECT_EQ(contentsOf(parent / "f"), kOld);
            EXPECT_EQ(entries(parent), std::set<std::string>{"f"});
        }
        fs::remove_all(parent);
    }
    ladoris::tuning::testing::setExchangeRefused(false);
}

}  // namespace
