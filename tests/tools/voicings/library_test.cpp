// The shipped fingering library (data/*.apl): it is what the generator writes,
// and every line of it sounds its chord in standard tuning and fits one hand.
// The checks here are written apart from the generator on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fingerings/lookup.h"
#include "platform/core/cp1251.h"
#include "theory/theory.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLibraryDir = LADORIS_LIBRARY_DIR;

const std::array<std::string, 13> kFileNames = {"C", "C#", "D", "D#", "E", "F", "F#",
                                                "G", "G#", "A", "A#", "H", "B"};

struct Type {
    std::string header;  // Windows-1251 bytes, "*" included
    std::vector<int> semitones;
};

// The chord types in list order: header line and semitones above the root.
const std::vector<Type> kTypes = {
    {"*\xEC\xE0\xE6\xEE\xF0", {0, 4, 7}},  // "мажор"
    {"*m", {0, 3, 7}},
    {"*7", {0, 4, 7, 10}},
    {"*+5", {0, 4, 8}},
    {"*m-5", {0, 3, 6}},
    {"*6", {0, 4, 7, 9}},
    {"*m6", {0, 3, 7, 9}},
    {"*sus", {0, 5, 7}},
    {"*sus7", {0, 5, 7, 10}},
    {"*maj7", {0, 4, 7, 11}},
    {"*7+5", {0, 4, 8, 10}},
    {"*7-5", {0, 4, 6, 10}},
    {"*m+7", {0, 3, 7, 11}},
    {"*m7", {0, 3, 7, 10}},
    {"*+7+5", {0, 4, 8, 11}},
    {"*m7-5", {0, 3, 6, 10}},
    {"*dim", {0, 3, 6, 9}},
    {"*9", {0, 4, 7, 10, 2}},
    {"*-9", {0, 4, 7, 10, 1}},
};

// Standard tuning, string 1 (E4) first, as MIDI note numbers.
constexpr std::array<int, 6> kOpenPitch = {64, 59, 55, 50, 45, 40};
constexpr int kMute = 99;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fingers for frets (string 1 first): one per fretted string, except that the
// index may lie across strings a..b at the lowest fretted fret when every string
// from a to b is fretted at that fret or higher; no note of that fret may then be
// left on the barre's bass side. The fewest fingers over all such barres.
int fingersNeeded(const std::array<int, 6>& f) {
    int low = 100;
    int fretted = 0;
    for (int v : f) {
        if (v != kMute && v > 0) {
            low = std::min(low, v);
            ++fretted;
        }
    }
    int best = fretted;
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            if (f[size_t(a)] != low || f[size_t(b)] != low) {
                continue;
            }
            bool ok = true;
            int held = 0;
            for (int s = 0; s < 6; ++s) {
                const int v = f[size_t(s)];
                const bool under = s >= a && s <= b;
                if (under && (v == kMute || v < low)) {
                    ok = false;
                }
                if (under && v == low) {
                    ++held;
                }
                if (s > b && v == low) {
                    ok = false;
                }
            }
            if (ok) {
                best = std::min(best, fretted - held + 1);
            }
        }
    }
    return best;
}

// Why a fingering line does not sound the chord on `root` of `type` playably, or
// "" when it does.
std::string lineProblem(const std::string& line, int root, const Type& type) {
    if (line.size() != 17) {
        return "not 17 characters";
    }
    std::array<int, 6> f{};
    for (int k = 0; k < 6; ++k) {
        const char hi = line[size_t(3 * k)];
        const char lo = line[size_t(3 * k + 1)];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9' ||
            (k < 5 && line[size_t(3 * k + 2)] != ' ')) {
            return "malformed field";
        }
        f[size_t(k)] = (hi - '0') * 10 + (lo - '0');
        if (f[size_t(k)] > 15 && f[size_t(k)] != kMute) {
            return "fret off the fretboard";
        }
    }
    std::set<int> sounded;
    int soundingStrings = 0;
    int lowestPitch = 1000;
    int lowFret = 100;
    int highFret = 0;
    bool open = false;
    for (int k = 0; k < 6; ++k) {
        const int v = f[size_t(k)];
        if (v == kMute) {
            continue;
        }
        ++soundingStrings;
        const int pitch = kOpenPitch[size_t(k)] + v;
        sounded.insert(pitch % 12);
        lowestPitch = std::min(lowestPitch, pitch);
        if (v == 0) {
            open = true;
        } else {
            lowFret = std::min(lowFret, v);
            highFret = std::max(highFret, v);
        }
    }
    const bool big = type.semitones.size() >= 4;
    std::set<int> all;
    std::set<int> needed;
    for (int st : type.semitones) {
        all.insert((root + st) % 12);
        if (!(big && st == 7)) {
            needed.insert((root + st) % 12);
        }
    }
    if (!std::includes(all.begin(), all.end(), sounded.begin(), sounded.end())) {
        return "a note outside the chord";
    }
    if (!std::includes(sounded.begin(), sounded.end(), needed.begin(), needed.end())) {
        return "a chord tone missing";
    }
    if (soundingStrings < (big ? 4 : 3)) {
        return "too few strings";
    }
    if (highFret > 0 && highFret - lowFret > 3) {
        return "wider than four frets";
    }
    if (open && highFret > 5) {
        return "open strings above the low positions";
    }
    if (fingersNeeded(f) > 4) {
        return "more than four fingers";
    }
    if (lowestPitch % 12 != root) {
        return "root not in the bass";
    }
    return "";
}

struct Block {
    std::string header;
    std::vector<std::string> lines;
};

// The blocks of a file that ends in a lone "*" line; lines end in CR LF.
std::vector<Block> splitBlocks(const std::string& bytes) {
    std::vector<Block> blocks;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        const std::string line = bytes.substr(pos, end - pos);
        pos = end + 2;
        if (line.find('*') != std::string::npos) {
            blocks.push_back({line, {}});
        } else if (blocks.empty()) {
            ADD_FAILURE() << "line before the first header: " << line;
        } else {
            blocks.back().lines.push_back(line);
        }
    }
    return blocks;
}

class ShippedLibrary : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const std::string& name : kFileNames) {
            files_[name] = readBytes(kLibraryDir / (name + ".apl"));
        }
    }
    static std::map<std::string, std::string> files_;
};
std::map<std::string, std::string> ShippedLibrary::files_;

TEST_F(ShippedLibrary, GeneratorWritesExactlyTheCommittedFiles) {
    const fs::path out =
        fs::temp_directory_path() / ("voicegen-test-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = std::string("\"") + VOICEGEN_PATH + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(out)) {
        written.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (const std::string& name : kFileNames) {
        expected.insert(name + ".apl");
        EXPECT_TRUE(readBytes(out / (name + ".apl")) == files_[name])
            << name << ".apl differs from the generator's output; regenerate data/";
    }
    EXPECT_EQ(written, expected);
    fs::remove_all(out);
}

TEST_F(ShippedLibrary, FilesHaveTheFormatTheLookupNeeds) {
    EXPECT_TRUE(files_["H"] == files_["B"]);
    for (const std::string& name : kFileNames) {
        SCOPED_TRACE(name + ".apl");
        const std::string& bytes = files_[name];
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_EQ(bytes.find('\x1A'), std::string::npos);
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    << "CR without LF at " << i;
            } else if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
            }
        }
        const std::vector<Block> blocks = splitBlocks(bytes);
        ASSERT_EQ(blocks.size(), kTypes.size() + 1);
        for (size_t t = 0; t < kTypes.size(); ++t) {
            EXPECT_EQ(blocks[t].header, kTypes[t].header);
            EXPECT_GE(blocks[t].lines.size(), 1u) << kTypes[t].header;
            EXPECT_LE(blocks[t].lines.size(), 10u) << kTypes[t].header;
        }
        EXPECT_EQ(blocks.back().header, "*");
        EXPECT_TRUE(blocks.back().lines.empty());
    }
}

TEST_F(ShippedLibrary, EveryFingeringSoundsItsChordAndFitsOneHand) {
    int total = 0;
    for (int root = 0; root < 12; ++root) {
        const std::vector<Block> blocks = splitBlocks(files_[kFileNames[size_t(root)]]);
        ASSERT_EQ(blocks.size(), kTypes.size() + 1);
        for (size_t t = 0; t < kTypes.size(); ++t) {
            std::set<std::string> seen;
            for (const std::string& line : blocks[t].lines) {
                EXPECT_EQ(lineProblem(line, root, kTypes[t]), "")
                    << kFileNames[size_t(root)] << ".apl " << kTypes[t].header.substr(1) << ": "
                    << line;
                EXPECT_TRUE(seen.insert(line).second) << "duplicate " << line;
                ++total;
            }
            // Wherever at least four fingerings exist the block holds at least
            // four; with frets up to 15 that is every chord.
            EXPECT_GE(blocks[t].lines.size(), 4u);
        }
    }
    EXPECT_GE(total, 4 * 228);
}

// The checker above must itself reject what it is there to catch.
TEST(LineChecker, RejectsFaultyFingerings) {
    const Type& major = kTypes[0];
    const Type& seventh = kTypes[2];
    const Type& ninth = kTypes[17];
    struct Case {
        const char* line;
        const Type* type;
        int root;
        const char* problem;
    };
    const Case cases[] = {
        {"01 01 02 03 03 01", &major, 5, ""},                          // F barre
        {"00 01 00 02 03 99", &major, 0, ""},                          // open C
        {"00 01 00 02 03 99", &major, 2, "a note outside the chord"},  // not a D chord
        {"00 01 00 00 03 99", &major, 0, "a note outside the chord"},  // D on string 4
        {"00 05 00 02 99 99", &major, 0, "a chord tone missing"},      // no C at all
        {"00 01 03 02 03 99", &seventh, 0, ""},                        // C7
        {"99 01 03 05 03 99", &seventh, 0, "a chord tone missing"},    // no E in C7
        {"99 01 03 02 99 99", &seventh, 0, "too few strings"},
        {"01 01 02 03 03 01", &major, 0, "a note outside the chord"},
        {"03 05 05 05 03 99", &major, 0, ""},  // A-form barre
        {"08 05 05 05 03 99", &major, 0, "wider than four frets"},
        {"00 08 09 10 99 99", &major, 0, "open strings above the low positions"},
        {"01 01 02 03 00 01", &major, 5, "more than four fingers"},  // open string under the barre
        {"01 02 02 03 03 01", &major, 5, "a note outside the chord"},
        {"06 05 05 05 05 08", &ninth, 0, ""},                      // C9, fifth left out
        {"00 01 00 02 03 03", &major, 0, "root not in the bass"},  // G in the bass
        {"00 01 00 02 03 16", &major, 0, "fret off the fretboard"},
        {"00 01 00 02 03 9", &major, 0, "not 17 characters"},
        {"00 01 00 02 03  9", &major, 0, "malformed field"},
        {"00-01 00 02 03 99", &major, 0, "malformed field"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineProblem(c.line, c.root, *c.type), c.problem) << c.line;
    }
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

TEST_F(ShippedLibrary, FamiliarShapesComeFirst) {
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
        const std::vector<Block> blocks = splitBlocks(files_[kFileNames[size_t(c.root)]]);
        ASSERT_GT(blocks.size(), c.type);
        ASSERT_FALSE(blocks[c.type].lines.empty());
        const std::string& first = blocks[c.type].lines.front();
        EXPECT_NE(std::find(c.firstLines.begin(), c.firstLines.end(), first), c.firstLines.end())
            << kFileNames[size_t(c.root)] << kTypes[c.type].header.substr(1) << " begins with "
            << first;
    }
}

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

// The program's own lookup finds every chord in both naming modes, with no message.
TEST_F(ShippedLibrary, LookupFindsEveryChordInBothNamingModes) {
    for (const char* twelfth : {"H", "B"}) {
        for (int root = 0; root < 12; ++root) {
            const std::string file =
                (root == 11 ? std::string(twelfth) : kFileNames[size_t(root)]) + ".apl";
            const std::vector<Block> blocks = splitBlocks(files_[kFileNames[size_t(root)]]);
            ASSERT_EQ(blocks.size(), kTypes.size() + 1) << file;
            for (size_t t = 0; t < kTypes.size(); ++t) {
                std::vector<std::string> got;
                const ladoris::LookupOutcome outcome =
                    ladoris::applicature(kLibraryDir, file, kTypes[t].header,
                                         [&](const std::string& line) { got.push_back(line); });
                EXPECT_EQ(outcome, ladoris::LookupOutcome::Done) << file << " " << t;
                EXPECT_EQ(got, blocks[t].lines) << file << " " << t;
            }
        }
    }
}

}  // namespace
