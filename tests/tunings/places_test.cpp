// Whether a folder holds the program's data, and where the shipped standard
// data is found: beside the program in the build tree, under the prefix once
// installed, or where the build said it would be installed.
#include "tunings/places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/tools/art/art_files.h"

namespace {

namespace fs = std::filesystem;
using ladoris::tunings::findStandardFolder;
using ladoris::tunings::holdsProgramData;

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "*";
}

TEST(HoldsProgramData, AnyFingeringFilePictureOrToneInAnyLetterCase) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> files;
        bool holds;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"the fretboard picture alone", {"textura.bmp"}, true},
        {"the fretboard picture in capitals", {"TEXTURA.BMP"}, true},
        {"one fingering file in other letter case", {"c.APL"}, true},
        {"a fingering file of any name", {"mine.apl"}, true},
        {"the tones alone", {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav"}, true},
        {"one tone in capitals", {"3.WAV"}, true},
        {"the note rulers and the tuning file", {"t_europa.bmp", "t_usa.bmp", "tuning.txt"}, false},
        {"a hidden fingering file", {".C.apl"}, false},
        {"a seventh tone and other pictures", {"7.wav", "textura.png", "photo.bmp"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = ladoris::art::testing::freshTempDir("holds");
        for (const char* name : c.files) {
            touch(dir / name);
        }
        EXPECT_EQ(holdsProgramData(dir), c.holds);
        fs::remove_all(dir);
    }
}

TEST(HoldsProgramData, OnlyRegularFilesOrLinksToThem) {
    const fs::path dir = ladoris::art::testing::freshTempDir("holds_kinds");
    fs::create_directory(dir / "C.apl");
    fs::create_symlink(dir / "gone", dir / "textura.bmp");
    EXPECT_FALSE(holdsProgramData(dir));
    touch(dir / "elsewhere" / "notes");
    fs::create_symlink(dir / "elsewhere" / "notes", dir / "1.wav");
    EXPECT_TRUE(holdsProgramData(dir));
    EXPECT_FALSE(holdsProgramData(dir / "missing"));
    EXPECT_FALSE(holdsProgramData(dir / "elsewhere" / "notes"));  // a file, not a folder
    fs::remove_all(dir);
}

TEST(FindStandardFolder, BuildTreeThenInstalledThenTheBuildsPrefix) {
    const fs::path root = ladoris::art::testing::freshTempDir("standard");
    const fs::path build = root / "build";  // build/ladoris, build/share
    const fs::path prefix = root / "usr";   // usr/bin/ladoris, usr/share/ladoris
    const fs::path compiled = root / "opt" / "ladoris";
    fs::create_directories(build);
    fs::create_directories(prefix / "bin");
    fs::create_directories(compiled);

    // Nowhere yet; a folder of that name without data does not count.
    fs::create_directories(build / "share");
    EXPECT_EQ(findStandardFolder(build, compiled), std::nullopt);

    touch(compiled / "C.apl");
    EXPECT_EQ(findStandardFolder(build, compiled), compiled);
    EXPECT_EQ(findStandardFolder(prefix / "bin", compiled), compiled);

    touch(prefix / "share" / "ladoris" / "textura.bmp");
    EXPECT_EQ(findStandardFolder(prefix / "bin", compiled), prefix / "share" / "ladoris");

    touch(build / "share" / "1.wav");
    touch(build / ".." / "share" / "ladoris" / "C.apl");  // root/share/ladoris: second in line
    EXPECT_EQ(findStandardFolder(build, compiled), build / "share");

    // Without the folder of the program, only the build's prefix is looked at.
    EXPECT_EQ(findStandardFolder(fs::path(), compiled), compiled);
    EXPECT_EQ(findStandardFolder(fs::path(), root / "none"), std::nullopt);
    fs::remove_all(root);
}

}  // namespace
