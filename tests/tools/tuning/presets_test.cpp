// The preset folders that the build writes beside the standard set: each is
// complete and says its tuning, its tones sound its open strings, its note
// rulers name every string and fret of its tuning, and its fingering library
// is right for its tuning by the independent checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/bmp.h"
#include "fingerings/foldertuning.h"
#include "tests/tools/art/art_files.h"
#include "tests/tools/art/tone_analysis.h"
#include "tests/tools/voicings/library_check.h"
#include "tools/art/pictures.h"
#include "tools/tuning/tuning.h"

namespace {

namespace fs = std::filesystem;
using ladoris::art::testing::readBytes;
using ladoris::tuning::Preset;
using ladoris::tuning::presets;

const fs::path kDataDir = LADORIS_DATA_DIR;

// Standard's folder is the data folder itself.
fs::path folderOf(const Preset& p) {
    return &p == &ladoris::tuning::standardPreset() ? kDataDir : kDataDir / p.folder;
}

// Every folder says its tuning in the tuning file, as the program reads it;
// the presets' folders, which tunegen writes, carry its manifest too, which
// sha256sum accepts.
TEST(PresetFolders, HoldTheWholeDataSet) {
    std::set<std::string> expected = {"textura.bmp", "t_europa.bmp", "t_usa.bmp", "tuning.txt"};
    for (const char* name :
         {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H", "B"}) {
        expected.insert(std::string(name) + ".apl");
    }
    for (int s = 1; s <= 6; ++s) {
        expected.insert(std::to_string(s) + ".wav");
    }
    for (const Preset& p : presets()) {
        const bool standard = &p == &ladoris::tuning::standardPreset();
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folderOf(p))) {
            if (entry.is_regular_file()) {
                found.insert(entry.path().filename().string());
            }
        }
        std::set<std::string> own = expected;
        if (!standard) {
            own.insert("SHA256SUMS");
            const std::string check =
                "cd '" + folderOf(p).string() + "' && sha256sum --quiet -c SHA256SUMS";
            EXPECT_EQ(std::system(check.c_str()), 0) << p.folder;
        }
        EXPECT_EQ(found, own) << p.folder;
        const ladoris::FolderTuning tuning = ladoris::readFolderTuning(folderOf(p));
        EXPECT_EQ(tuning.error, "") << p.folder;
        EXPECT_EQ(tuning.openPitch, p.openPitch) << p.folder;
        EXPECT_TRUE(readBytes(folderOf(p) / "textura.bmp") == readBytes(kDataDir / "textura.bmp"))
            << p.folder << ": the bare fretboard is the same in every tuning";
    }
}

// The first 1.5 s of a tone pin its pitch well within a cent; a file that
// repeats one already measured (presets share most strings) is measured once.
double fundamentalOf(const fs::path& wav) {
    static std::map<std::string, double> measured;
    const std::string bytes = readBytes(wav);
    auto it = measured.find(bytes);
    if (it == measured.end()) {
        auto tone = ladoris::art::testing::readWav(bytes);
        tone.samples.resize(std::min<std::size_t>(tone.samples.size(), 65536));
        it = measured
                 .emplace(bytes,
                          ladoris::art::testing::measureFundamental(tone.samples, tone.sampleRate))
                 .first;
    }
    return it->second;
}

TEST(PresetFolders, TonesAreTheOpenStringsWithinACent) {
    for (const Preset& p : presets()) {
        for (int s = 1; s <= 6; ++s) {
            const int midi = p.openPitch[static_cast<std::size_t>(s - 1)];
            const double target = ladoris::kTonesA4 * std::pow(2.0, (midi - 69) / 12.0);
            const double f = fundamentalOf(folderOf(p) / (std::to_string(s) + ".wav"));
            EXPECT_LT(std::abs(1200.0 * std::log2(f / target)), 1.0)
                << p.folder << ", string " << s << ": " << f << " Hz for " << target;
        }
    }
    // Drop D's lowest string is D2.
    EXPECT_NEAR(fundamentalOf(kDataDir / "drop-d" / "6.wav"), 73.42, 0.01);
}

// The name box of a string and fret, as the ruler draws it: a black frame with
// the name in black on white, 5 x 7 letters 6 pixels apart, 11 rows high,
// centred under the finger mark's arrow tip.
struct Box {
    int left, top, width;
};
Box nameBox(int string, int fret, const std::string& name) {
    const int width = 6 * static_cast<int>(name.size()) + 3;
    return {ladoris::art::fretCentreColumn(fret) - width / 2, ladoris::art::stringRow(string) - 5,
            width};
}

std::vector<std::uint32_t> pixels(const ladoris::Bitmap& b, int left, int top, int width,
                                  int height) {
    std::vector<std::uint32_t> out;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            out.push_back(b.pixels.at(static_cast<std::size_t>(y * b.width + x)));
        }
    }
    return out;
}

// Every ruler of every preset shows at string s, fret f the name of the open
// string's pitch plus f semitones: a box of that name's width with nothing
// drawn beside it, showing the same picture wherever that name is due and a
// different picture from every other name. The names are ours: sharps for the
// black keys, and H or B for note 11 by the ruler's naming.
TEST(PresetFolders, RulersNameEveryStringAndFretOfTheirTuning) {
    const std::array<std::string, 11> kNames = {"C",  "C#", "D",  "D#", "E", "F",
                                                "F#", "G",  "G#", "A",  "A#"};
    const ladoris::Bitmap board = ladoris::decodeBmp(readBytes(kDataDir / "textura.bmp"));
    std::map<std::string, std::vector<std::uint32_t>> pictureOf;
    for (const Preset& p : presets()) {
        for (const auto& [file, eleventh] : {std::pair{"t_europa.bmp", "H"}, {"t_usa.bmp", "B"}}) {
            const ladoris::Bitmap ruler = ladoris::decodeBmp(readBytes(folderOf(p) / file));
            ASSERT_EQ(ruler.width, board.width);
            ASSERT_EQ(ruler.height, board.height);
            for (int s = 1; s <= 6; ++s) {
                for (int fret = 0; fret <= 15; ++fret) {
                    const int note = (p.openPitch[static_cast<std::size_t>(s - 1)] + fret) % 12;
                    const std::string name = note == 11 ? eleventh : kNames[std::size_t(note)];
                    const Box box = nameBox(s, fret, name);
                    const std::string where = std::string(p.folder) + " " + file + ", string " +
                                              std::to_string(s) + ", fret " + std::to_string(fret) +
                                              " (" + name + ")";
                    // Nothing drawn in the columns either side of the box.
                    for (const int x : {box.left - 1, box.left + box.width}) {
                        ASSERT_TRUE(pixels(ruler, x, box.top, 1, 11) ==
                                    pixels(board, x, box.top, 1, 11))
                            << where << ": the box is wider than the name";
                    }
                    const auto picture = pixels(ruler, box.left, box.top, box.width, 11);
                    const auto known = pictureOf.emplace(name, picture).first;
                    ASSERT_TRUE(known->second == picture) << where << ": another name is drawn";
                }
            }
        }
    }
    ASSERT_EQ(pictureOf.size(), 13u);
    for (auto a = pictureOf.begin(); a != pictureOf.end(); ++a) {
        for (auto b = std::next(a); b != pictureOf.end(); ++b) {
            EXPECT_FALSE(a->second == b->second) << a->first << " looks like " << b->first;
        }
    }
}

// From the menu, drop D shows D major with the open D, A and D strings under
// the D shape.
TEST(PresetFolders, DropDMajorHasTheOpenDShape) {
    const auto blocks = ladoris::librarycheck::readBlocks(kDataDir / "drop-d" / "D.apl");
    const std::string major = ladoris::librarycheck::kTypes[0].header;
    EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), [&](const auto& b) {
        return b.header == major &&
               std::count(b.lines.begin(), b.lines.end(), "02 03 02 00 00 00") > 0;
    }));
}

// The library checks of the standard set, for each preset's folder and tuning.
class PresetLibrary : public ::testing::TestWithParam<std::string> {};

TEST_P(PresetLibrary, IsCompleteAndRightForItsTuning) {
    const Preset* p = ladoris::tuning::findPreset(GetParam());
    ASSERT_NE(p, nullptr);
    const fs::path dir = kDataDir / p->folder;
    ladoris::librarycheck::expectFileFormat(dir);
    ladoris::librarycheck::expectCompleteLibrary(p->openPitch, dir);
    ladoris::librarycheck::expectLookupTakesEveryBlock(dir);
}

std::vector<std::string> presetFolders() {
    std::vector<std::string> out;
    for (const Preset& p : presets()) {
        if (&p != &ladoris::tuning::standardPreset()) {
            out.emplace_back(p.folder);
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryPreset, PresetLibrary, ::testing::ValuesIn(presetFolders()),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
