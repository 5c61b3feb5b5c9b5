// The shipped fingering library (data/*.apl): it is what the generator writes,
// every line of it sounds its chord in standard tuning and fits one hand, and
// every chord holds every fingering the broad model admits. The checks of
// library_check.h are written apart from the generator on purpose; the tests
// of the generator itself use the program's own chord types.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/cp1251.h"
#include "platform/core/error.h"
#include "tests/tools/voicings/library_check.h"
#include "theory/theory.h"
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

// In standard tuning every chord has ten comfortable fingerings, and the two
// that a chord chart prints, which the ranked ten leave out, are in the library.
TEST(ShippedLibrary, FirstBlocksAreFullAndChartShapesAreIn) {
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
    const std::vector<Block> blocks = readBlocks(kLibraryDir / "C.apl");
    auto holds = [&](const ChordType& type, const std::string& line) {
        return std::any_of(blocks.begin(), blocks.end(), [&](const Block& b) {
            return b.header == type.header &&
                   std::find(b.lines.begin(), b.lines.end(), line) != b.lines.end();
        });
    };
    EXPECT_TRUE(holds(kTypes[0], "03 05 05 05 03 03"));  // C, the six-string barre, G in the bass
    EXPECT_TRUE(holds(kTypes[9], "00 00 00 02 03 03"));  // Cmaj7 with G in the bass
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

TEST(LineChecker, CountsFingersWithOneIndexBarre) {
    const std::pair<std::array<int, 6>, int> cases[] = {
        {{1, 1, 2, 3, 3, 1}, 4},    // E-form barre: the index holds strings 1, 2 and 6
        {{2, 3, 2, 0, 99, 99}, 2},  // open D: strings 1 and 3 under the index
        {{0, 2, 2, 2, 0, 99}, 1},   // open A as a small barre
        {{1, 1, 2, 3, 0, 1}, 5},    // the open string 5 breaks the barre
        {{3, 1, 0, 2, 3, 99}, 4},   // C with the G on top, no barre
        {{5, 5, 6, 7, 7, 99}, 4},   // barre on strings 1 and 2 only
        {{99, 5, 6, 7, 7, 5}, 4},   // E-form with string 1 muted
        {{5, 5, 6, 7, 99, 5}, 5},   // string 6 beyond the barre at its fret: no barre
    };
    for (const auto& [frets, fingers] : cases) {
        EXPECT_EQ(fingersNeeded(frets), fingers)
            << frets[0] << " " << frets[1] << " " << frets[2] << " " << frets[3] << " " << frets[4]
            << " " << frets[5];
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
