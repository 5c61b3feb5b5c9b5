// The shipped fingering library (data/*.apl): it is what the generator writes,
// every line of it sounds its chord in standard tuning and fits one hand, and
// every chord holds every fingering the broad model admits. The checks of
// library_check.h are written apart from the generator on purpose; the tests
// of the generator itself use the program's own chord types.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/cp1251.h"
#include "files/error.h"
#include "fingerings/identify.h"
#include "tests/tools/voicings/library_check.h"
#include "theory/theory.h"
#include "tools/tuning/tuning.h"
#include "tools/voicings/voicings.h"

namespace {

namespace fs = std::filesystem;
using namespace ladoris::librarycheck;

const fs::path kLibraryDir = LADORIS_LIBRARY_DIR;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder under the temporary directory, removed again at the end.
struct TempDir {
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

TEST(ShippedLibrary, GeneratorWritesExactlyTheCommittedFiles) {
    const TempDir out("voicegen-test");
    const std::string command =
        std::string("\"") + VOICEGEN_PATH + "\" \"" + out.path.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(out.path)) {
        written.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (const std::string& name : kFileNames) {
        expected.insert(name + ".apl");
        EXPECT_TRUE(readBytes(out.path / (name + ".apl")) ==
                    readBytes(kLibraryDir / (name + ".apl")))
            << name << ".apl differs from the generator's output; regenerate data/";
    }
    EXPECT_EQ(written, expected);
}

TEST(ShippedLibrary, FilesHaveTheFormatTheLookupNeeds) {
    expectFileFormat(kLibraryDir);
}

TEST(ShippedLibrary, EveryChordHoldsExactlyTheFingeringsOfTheModel) {
    expectCompleteLibrary(kStandardTuning, kLibraryDir);
}

TEST(ShippedLibrary, LookupTakesEveryBlockOfEveryChord) {
    expectLookupTakesEveryBlock(kLibraryDir);
}

// In standard tuning every chord has ten comfortable fingerings.
TEST(ShippedLibrary, FirstBlocksAreFull) {
    for (int root = 0; root < 12; ++root) {
        const std::vector<Block> blocks =
            readBlocks(kLibraryDir / (kFileNames[size_t(root)] + ".apl"));
        for (const ChordType& type : kTypes) {
            const auto first = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) {
                return b.header == type.header;
            });
            ASSERT_NE(first, blocks.end());
            EXPECT_EQ(first->lines.size(), 10u) << kFileNames[size_t(root)] << type.header;
        }
    }
}

// Shapes that chord charts print and the ranked ten leave out, typed into the
// six fields: the identification over the shipped library names their chord
// (among the others that hold the same notes).
TEST(ShippedLibrary, ChartShapesAreNamed) {
    struct Case {
        const char* key;
        const char* name;
    };
    const Case cases[] = {
        {"03 05 05 05 03 03", "C"},      // the six-string barre, G in the bass
        {"00 00 00 02 03 03", "Cmaj7"},  // G in the bass
        {"05 05 05 05 03 99", "C6"},     // the ring finger across strings 1 to 4
        {"03 03 03 02 01 00", "Em7-5"},  // string 6 open, the ring finger across 1 to 3
        {"08 08 08 07 99 08", "Cm6"},    // the middle finger on string 6 behind the barre
        {"03 03 03 02 03 03", "C9"},     // G in the bass
        {"03 02 02 02 01 00", "A-9"},    // E in the bass, a finger across strings 2 to 4
        {"99 04 04 01 02 03", "G+5"},    // the little finger across strings 2 and 3
        // More of the kind: the root on string 5 under the index, a finger across
        // the strings above it.
        {"06 05 05 05 03 99", "C7"},      // the ring across 2 to 4, the little finger on 1
        {"07 05 05 05 03 99", "Cmaj7"},   // likewise
        {"07 07 07 07 05 99", "D6"},      // the ring finger across strings 1 to 4
        {"03 03 03 02 03 99", "C9"},      // the five-string C9, its barre over strings 1 to 3
        {"05 05 05 04 03 99", "F#m7-5"},  // C in the bass
        // The index across fret 5, string 4 damped by the finger on string 5.
        {"05 07 06 99 07 05", "A6"},
    };
    ladoris::TextFile reader;
    for (const Case& c : cases) {
        std::string found;
        ladoris::identifyChord(reader, kLibraryDir, c.key, ladoris::NamingMode::Europe,
                               [&](const std::string& name) { found += name; });
        EXPECT_NE(("  " + found).find("  " + std::string(c.name) + "  "), std::string::npos)
            << c.key << " names \"" << found << "\"";
    }
}

// The generator in another tuning: the same checks hold, and drop D's D major
// has the D shape over the three open D, A and D strings.
TEST(Generator, DropDLibraryIsCompleteAndRight) {
    const OpenPitch dropD = {64, 59, 55, 50, 45, 38};
    const TempDir dir("voicegen-dropd");
    ladoris::voicings::writeLibrary(dir.path, dropD);
    expectFileFormat(dir.path);
    expectCompleteLibrary(dropD, dir.path);
    expectLookupTakesEveryBlock(dir.path);
    const std::vector<Block> blocks = readBlocks(dir.path / "D.apl");
    ASSERT_FALSE(blocks.empty());
    bool found = false;
    for (const Block& b : blocks) {
        found = found || (b.header == kTypes[0].header &&
                          std::count(b.lines.begin(), b.lines.end(), "02 03 02 00 00 00") > 0);
    }
    EXPECT_TRUE(found);
}

// Every chord's first block is what guitarists know from earlier versions of
// the library, in every preset tuning: the checksums below were taken from the
// files as they were before the broad model's hand got its second barre (64-bit
// FNV-1a over the first blocks of roots C to H, chord types in list order, each
// line followed by CR LF), and widening the broad model must not move them.
struct FirstBlocksCase {
    const char* preset;
    std::uint64_t checksum;
};

void PrintTo(const FirstBlocksCase& c, std::ostream* out) {
    *out << c.preset;
}

class FirstBlocks : public ::testing::TestWithParam<FirstBlocksCase> {};

TEST_P(FirstBlocks, AreWhatTheyWere) {
    const ladoris::tuning::Preset* preset = ladoris::tuning::findPreset(GetParam().preset);
    ASSERT_NE(preset, nullptr);
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const auto& chord : ladoris::voicings::library(preset->openPitch)) {
        for (const auto& frets : chord.ranked) {
            for (const char c : ladoris::voicings::formatLine(frets) + "\r\n") {
                hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
            }
        }
    }
    EXPECT_EQ(hash, GetParam().checksum) << std::hex << hash;
}

INSTANTIATE_TEST_SUITE_P(EveryPreset, FirstBlocks,
                         ::testing::Values(FirstBlocksCase{"standard", 0x7e26e84a552e1e7b},
                                           FirstBlocksCase{"drop-d", 0xb728eaf173b73e09},
                                           FirstBlocksCase{"double-drop-d", 0x64cea5fa57070672},
                                           FirstBlocksCase{"dadgad", 0xfe29ffe8896baf21},
                                           FirstBlocksCase{"open-d", 0x7295d363cd0a563b},
                                           FirstBlocksCase{"open-g", 0x4a156f225f771d1a},
                                           FirstBlocksCase{"open-e", 0xcc5245e885aac2d3},
                                           FirstBlocksCase{"half-down", 0x4a24502cb91ed8bf},
                                           FirstBlocksCase{"whole-down", 0x28c220b6d75c086f},
                                           FirstBlocksCase{"drop-c", 0x6bea664e67c969c9}),
                         [](const auto& param) {
                             std::string name = param.param.preset;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(Generator, RejectsAPitchOutsideTheMidiRange) {
    EXPECT_THROW(ladoris::voicings::library({64, 59, 55, 50, 45, -1}), ladoris::Error);
    EXPECT_THROW(ladoris::voicings::library({128, 59, 55, 50, 45, 40}), ladoris::Error);
}

// Each chord's first block is the ranking model's ten, and its header is the
// program's chord type name.
TEST(Generator, FirstBlockIsTheRankedTen) {
    const std::vector<ladoris::voicings::ChordFingerings> library = ladoris::voicings::library();
    for (int root = 0; root < 12; ++root) {
        const std::vector<Block> blocks =
            readBlocks(kLibraryDir / (kFileNames[size_t(root)] + ".apl"));
        ASSERT_FALSE(blocks.empty());
        for (int type = 0; type < ladoris::kChordTypeCount; ++type) {
            const std::string header =
                "*" + ladoris::utf8ToCp1251(ladoris::ChordTypeItems[size_t(type)]);
            const auto first = std::find_if(blocks.begin(), blocks.end(),
                                            [&](const Block& b) { return b.header == header; });
            ASSERT_NE(first, blocks.end()) << header;
            std::vector<std::string> ranked;
            for (const auto& frets :
                 library[size_t(root * ladoris::kChordTypeCount + type)].ranked) {
                ranked.push_back(ladoris::voicings::formatLine(frets));
            }
            EXPECT_EQ(first->lines, ranked) << kFileNames[size_t(root)] << header;
        }
    }
}

// The checker must itself reject what it is there to catch.
TEST(LineChecker, RejectsFaultyFingerings) {
    const ChordType& major = kTypes[0];
    const ChordType& seventh = kTypes[2];
    const ChordType& sixth = kTypes[5];
    const ChordType& ninth = kTypes[17];
    struct Case {
        const char* line;
        const ChordType* type;
        int root;
        const char* ranked;  // the problem under the ranking model
        const char* broad;   // and under the broad model
    };
    const char* ok = "";
    const Case cases[] = {
        {"01 01 02 03 03 01", &major, 5, ok, ok},  // F barre
        {"00 01 00 02 03 99", &major, 0, ok, ok},  // open C
        {"00 01 00 02 03 99", &major, 2, "a note outside the chord", "a note outside the chord"},
        {"00 01 00 00 03 99", &major, 0, "a note outside the chord", "a note outside the chord"},
        {"00 05 00 02 99 99", &major, 0, "a chord tone missing", "a chord tone missing"},
        {"00 01 03 02 03 99", &seventh, 0, ok, ok},  // C7
        {"99 01 03 05 03 99", &seventh, 0, "a chord tone missing", "a chord tone missing"},
        {"99 01 03 02 99 99", &seventh, 0, "too few strings",
         "fifth left out without the root in the bass"},
        {"99 99 03 02 03 99", &seventh, 0, "too few strings", ok},  // C7 on three strings
        {"99 99 99 02 03 99", &major, 0, "a chord tone missing", "a chord tone missing"},
        {"99 99 99 05 03 99", &major, 5, "a note outside the chord", "a note outside the chord"},
        {"99 99 00 02 03 99", &major, 0, ok, ok},
        {"99 99 99 99 03 03", &major, 0, "a chord tone missing", "a chord tone missing"},
        {"00 01 02 02 00 99", &sixth, 0, "root not in the bass",
         "fifth left out without the root in the bass"},  // A minor is no C6
        {"01 01 02 03 03 01", &major, 0, "a note outside the chord", "a note outside the chord"},
        {"03 05 05 05 03 99", &major, 0, ok, ok},  // A-form barre
        {"00 01 00 05 03 99", &major, 0, "wider than four frets", ok},
        {"08 05 05 05 03 99", &major, 0, "wider than four frets", "wider than five frets"},
        {"00 08 09 10 99 99", &major, 0, "open strings above the low positions", ok},
        {"01 01 02 03 00 01", &major, 5, "more than four fingers", "more than four fingers"},
        {"01 02 02 03 03 01", &major, 5, "a note outside the chord", "a note outside the chord"},
        {"06 05 05 05 05 08", &ninth, 0, ok, ok},  // C9 on six strings
        {"00 01 00 02 03 03", &major, 0, "root not in the bass", ok},
        {"03 05 05 05 03 03", &major, 0, "root not in the bass", ok},
        {"00 01 00 02 03 16", &major, 0, "fret off the fretboard", "fret off the fretboard"},
        {"00 01 00 02 03 9", &major, 0, "not 17 characters", "not 17 characters"},
        {"00 01 00 02 03  9", &major, 0, "malformed field", "malformed field"},
        {"00-01 00 02 03 99", &major, 0, "malformed field", "malformed field"},
        {"05 05 05 05 03 99", &sixth, 0, "more than four fingers", ok},  // C6, a second barre
        {"05 07 06 99 07 05", &sixth, 9, "more than four fingers", ok},  // A6, string 4 damped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineProblem(c.line, c.root, *c.type, kStandardTuning, Model::Ranked), c.ranked)
            << c.line;
        EXPECT_EQ(lineProblem(c.line, c.root, *c.type, kStandardTuning, Model::Broad), c.broad)
            << c.line;
    }
    // Another tuning moves the notes: open C in drop D has a D in the bass.
    EXPECT_EQ(lineProblem("00 01 00 02 03 99", 0, major, {64, 59, 55, 50, 45, 38}, Model::Broad),
              "");
    EXPECT_EQ(lineProblem("00 01 00 02 03 00", 0, major, {64, 59, 55, 50, 45, 38}, Model::Broad),
              "a note outside the chord");
}

// The fingers of each model's hand: the index's barre for both, and for the
// broad model one more finger across strings at a higher fret.
TEST(LineChecker, CountsFingersWithTheBarresOfEachHand) {
    struct Case {
        std::array<int, 6> frets;
        int ranked;
        int broad;
    };
    const Case cases[] = {
        {{1, 1, 2, 3, 3, 1}, 4, 4},    // E-form barre: the index holds strings 1, 2 and 6
        {{2, 3, 2, 0, 99, 99}, 2, 2},  // open D: strings 1 and 3 under the index
        {{0, 2, 2, 2, 0, 99}, 1, 1},   // open A as a small barre
        {{1, 1, 2, 3, 0, 1}, 5, 5},    // the open string 5 breaks the barre
        {{3, 1, 0, 2, 3, 99}, 4, 4},   // C with the G on top, no barre
        {{5, 5, 6, 7, 7, 99}, 4, 4},   // barre on strings 1 and 2; lower notes beside 4 and 5
        {{99, 5, 6, 7, 7, 5}, 4, 4},   // E-form with string 1 muted
        {{5, 5, 6, 7, 99, 5}, 5, 5},   // string 6 beyond the barre at its fret: no barre
        {{5, 5, 5, 5, 3, 99}, 5, 2},   // C6: the ring finger across strings 1 to 4
        {{3, 3, 3, 2, 1, 0}, 5, 3},    // Em7-5: string 6 rings open beyond the bass end
        {{8, 8, 8, 7, 99, 8}, 5, 3},   // Cm6: a note of the barre's fret beyond its bass end
        {{3, 3, 3, 2, 3, 3}, 6, 4},    // C9 with G in the bass
        {{3, 5, 5, 5, 3, 99}, 4, 4},   // A-form: string 1 below the upper barre, so no barre
        {{7, 5, 5, 5, 3, 99}, 5, 3},   // string 1 stopped above the upper barre
        {{99, 5, 5, 5, 3, 99}, 4, 2},  // string 1 muted beside the upper barre
        {{0, 5, 5, 5, 3, 3}, 4, 4},    // string 1 open beside the upper barre
        {{5, 99, 5, 5, 4, 3}, 5, 5},   // a muted string between the upper barre's ends
        {{5, 0, 5, 5, 4, 3}, 5, 5},    // an open one
        {{5, 4, 5, 5, 3, 99}, 5, 5},   // a lower one
        {{5, 6, 5, 5, 3, 99}, 5, 3},   // a higher one, which takes a finger of its own
        {{3, 2, 3, 2, 3, 3}, 5, 5},    // strings 5 and 6 at fret 3 beyond lower notes: no barre
        // The broad hand's index across a muted string that the finger on its
        // bass-side neighbour damps, fretting above the index.
        {{5, 7, 6, 99, 7, 5}, 5, 4},   // A6: string 5 at fret 7 damps string 4
        {{5, 99, 7, 99, 7, 5}, 4, 3},  // two muted strings, each damped by its own neighbour
        {{3, 3, 99, 7, 7, 3}, 5, 3},   // the index holds three notes across string 3
        {{5, 7, 99, 5, 7, 5}, 4, 4},   // the bass-side neighbour at the index's fret: no damping,
                                       // nor from the treble side
        {{5, 99, 99, 7, 7, 5}, 4, 4},  // two muted strings side by side
    };
    for (const Case& c : cases) {
        const std::array<int, 6>& f = c.frets;
        const std::string line = std::to_string(f[0]) + " " + std::to_string(f[1]) + " " +
                                 std::to_string(f[2]) + " " + std::to_string(f[3]) + " " +
                                 std::to_string(f[4]) + " " + std::to_string(f[5]);
        EXPECT_EQ(fingersNeeded(f, Model::Ranked), c.ranked) << line;
        EXPECT_EQ(fingersNeeded(f, Model::Broad), c.broad) << line;
    }
}

TEST(ShippedLibrary, FamiliarShapesComeFirst) {
    struct Case {
        int root;
        size_t type;
        std::vector<std::string> firstLines;  // any of them first
    };
    const Case cases[] = {
        {0, 0, {"00 01 00 02 03 99"}},                       // C
        {9, 1, {"00 01 02 02 00 99"}},                       // Am
        {4, 0, {"00 00 01 02 02 00"}},                       // E
        {7, 0, {"03 00 00 00 02 03", "03 03 00 00 02 03"}},  // G
        {2, 0, {"02 03 02 00 99 99"}},                       // D
        {5, 0, {"01 01 02 03 03 01"}},                       // F barre
        {4, 1, {"00 00 00 02 02 00"}},                       // Em
        {2, 1, {"01 03 02 00 99 99"}},                       // Dm
        {9, 0, {"00 02 02 02 00 99"}},                       // A
        {0, 2, {"00 01 03 02 03 99"}},                       // C7
        {4, 2, {"00 00 01 00 02 00"}},                       // E7
        {10, 0, {"01 03 03 03 01 99"}},                      // A# as an A-form barre
    };
    for (const Case& c : cases) {
        const std::vector<Block> blocks =
            readBlocks(kLibraryDir / (kFileNames[size_t(c.root)] + ".apl"));
        const auto block = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) {
            return b.header == kTypes[c.type].header;
        });
        ASSERT_NE(block, blocks.end());
        ASSERT_FALSE(block->lines.empty());
        const std::string& first = block->lines.front();
        EXPECT_NE(std::find(c.firstLines.begin(), c.firstLines.end(), first), c.firstLines.end())
            << kFileNames[size_t(c.root)] << kTypes[c.type].header.substr(1) << " begins with "
            << first;
    }
}

// Our own chord table agrees with the program's.
TEST(ChordTable, AgreesWithTheProgramsChordTones) {
    for (size_t t = 0; t < kTypes.size(); ++t) {
        EXPECT_EQ("*" + ladoris::utf8ToCp1251(ladoris::ChordTypeItems[t]), kTypes[t].header);
        for (int root = 0; root < 12; ++root) {
            std::vector<int> expected;
            for (int st : kTypes[t].semitones) {
                expected.push_back((root + st) % 12);
            }
            EXPECT_EQ(ladoris::chordTones(root, int(t)), expected) << root << " " << t;
        }
    }
}

}  // namespace
