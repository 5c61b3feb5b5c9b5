#include "tests/tools/voicings/library_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "fingerings/lookup.h"

namespace ladoris::librarycheck {

namespace fs = std::filesystem;

const std::array<std::string, 13> kFileNames = {"C", "C#", "D", "D#", "E", "F", "F#",
                                                "G", "G#", "A", "A#", "H", "B"};

// Our own table of the chord types, kept apart from the program's on purpose:
// header line and semitones above the root.
const std::vector<ChordType> kTypes = {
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

namespace {

constexpr int kTypeCount = 19;
constexpr int kTopFret = 15;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string lineOf(const std::array<int, 6>& f) {
    std::string line;
    for (size_t k = 0; k < 6; ++k) {
        if (k > 0) {
            line += ' ';
        }
        line += static_cast<char>('0' + f[k] / 10);
        line += static_cast<char>('0' + f[k] % 10);
    }
    return line;
}

std::string problem(const std::array<int, 6>& f, int root, const ChordType& type,
                    const OpenPitch& openPitch, Model model) {
    // Pitch classes as bits: bit n for pitch class n.
    unsigned sounded = 0;
    int soundingStrings = 0;
    int lowestPitch = 1000;
    int lowFret = 100;
    int highFret = 0;
    bool open = false;
    for (size_t k = 0; k < 6; ++k) {
        const int v = f[k];
        if (v == kMute) {
            continue;
        }
        ++soundingStrings;
        const int pitch = openPitch[k] + v;
        sounded |= 1u << (pitch % 12);
        lowestPitch = std::min(lowestPitch, pitch);
        if (v == 0) {
            open = true;
        } else {
            lowFret = std::min(lowFret, v);
            highFret = std::max(highFret, v);
        }
    }
    const bool big = type.semitones.size() >= 4;
    const unsigned fifth = 1u << ((root + 7) % 12);
    unsigned all = 0;
    unsigned needed = 0;
    for (int st : type.semitones) {
        all |= 1u << ((root + st) % 12);
        if (!(big && st == 7)) {
            needed |= 1u << ((root + st) % 12);
        }
    }
    const bool rootBass = lowestPitch % 12 == root;
    if ((sounded & ~all) != 0) {
        return "a note outside the chord";
    }
    if ((needed & ~sounded) != 0) {
        return "a chord tone missing";
    }
    if (model == Model::Broad) {
        if (soundingStrings < 3) {
            return "too few strings";
        }
        if (highFret > 0 && highFret - lowFret > 4) {
            return "wider than five frets";
        }
        if ((all & fifth) != 0 && (sounded & fifth) == 0 && !rootBass) {
            return "fifth left out without the root in the bass";
        }
    } else {
        if (soundingStrings < (big ? 4 : 3)) {
            return "too few strings";
        }
        if (highFret > 0 && highFret - lowFret > 3) {
            return "wider than four frets";
        }
        if (open && highFret > 5) {
            return "open strings above the low positions";
        }
    }
    if (fingersNeeded(f, model) > 4) {
        return "more than four fingers";
    }
    if (model == Model::Ranked && !rootBass) {
        return "root not in the bass";
    }
    return "";
}

std::string typeName(size_t type) {
    return kTypes[type].header.substr(1);
}

// All lines under the headers of each chord type, in file order, and the
// first block's lines.
struct ChordLines {
    std::vector<std::string> all;
    std::vector<std::string> first;
    bool seen = false;
};

std::vector<ChordLines> linesByType(std::vector<Block> blocks) {
    std::vector<ChordLines> out(kTypes.size());
    for (Block& b : blocks) {
        for (size_t t = 0; t < kTypes.size(); ++t) {
            if (b.header == kTypes[t].header) {
                if (!out[t].seen) {
                    out[t].first = b.lines;
                    out[t].seen = true;
                }
                out[t].all.insert(out[t].all.end(), std::make_move_iterator(b.lines.begin()),
                                  std::make_move_iterator(b.lines.end()));
            }
        }
    }
    return out;
}

}  // namespace

// One per fretted string, except for the notes under a barre at its fret,
// which take one finger together. The fewest fingers over every choice of at
// most one barre of each kind:
//  - the index across strings a..b at the lowest fretted fret, when every
//    string from a to b is fretted at that fret or higher and no note of that
//    fret lies beyond b (on the bass side). For the broad model a string
//    strictly inside a..b may also be muted when the finger on the string just
//    beyond it on the bass side damps it, fretting above the index: the A6
//    "05 07 06 99 07 05", string 4 damped by the finger on string 5. (That
//    string lies inside a..b too, so an open string or a second muted one
//    there fails.)
//  - for the broad model, another finger across strings c..d at a higher fret,
//    when every string from c to d is fretted at that fret or higher and every
//    string before c (on the treble side) is muted or fretted higher still.
// The two never hold the same note, as their frets differ.
int fingersNeeded(const std::array<int, 6>& f, Model model) {
    int low = 100;
    int high = 0;
    int fretted = 0;
    for (int v : f) {
        if (v != kMute && v > 0) {
            low = std::min(low, v);
            high = std::max(high, v);
            ++fretted;
        }
    }
    int indexSaves = 0;
    int otherSaves = 0;
    for (int fret = low; fret <= high; ++fret) {
        for (int a = 0; a < 6; ++a) {
            for (int b = a + 1; b < 6; ++b) {
                if (f[size_t(a)] != fret || f[size_t(b)] != fret) {
                    continue;
                }
                bool ok = true;
                int held = 0;
                for (int s = 0; s < 6; ++s) {
                    const int v = f[size_t(s)];
                    const bool under = s >= a && s <= b;
                    const bool damped = model == Model::Broad && fret == low && s > a && s < b &&
                                        v == kMute && f[size_t(s + 1)] != kMute &&
                                        f[size_t(s + 1)] > fret;
                    if (under && (v == kMute || v < fret) && !damped) {
                        ok = false;
                    }
                    if (under && v == fret) {
                        ++held;
                    }
                    if (fret == low && s > b && v == low) {
                        ok = false;
                    }
                    if (fret > low && s < a && v != kMute && v <= fret) {
                        ok = false;
                    }
                }
                if (ok && fret == low) {
                    indexSaves = std::max(indexSaves, held - 1);
                } else if (ok && model == Model::Broad) {
                    otherSaves = std::max(otherSaves, held - 1);
                }
            }
        }
    }
    return fretted - indexSaves - otherSaves;
}

std::string lineProblem(const std::string& line, int root, const ChordType& type,
                        const OpenPitch& openPitch, Model model) {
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
        if (f[size_t(k)] > kTopFret && f[size_t(k)] != kMute) {
            return "fret off the fretboard";
        }
    }
    return problem(f, root, type, openPitch, model);
}

// Every fret combination within five frets is tried, string by string, as long
// as its pitch classes so far lie within some chord; each complete one is
// judged by the same rules as a line of the files.
std::vector<std::vector<std::string>> admittedLines(const OpenPitch& openPitch) {
    std::vector<unsigned> chordMask;
    std::vector<unsigned> neededMask;  // the fifth aside, where it may be left out
    for (int root = 0; root < 12; ++root) {
        for (const ChordType& type : kTypes) {
            unsigned m = 0;
            unsigned needed = 0;
            for (int st : type.semitones) {
                m |= 1u << ((root + st) % 12);
                if (type.semitones.size() < 4 || st != 7) {
                    needed |= 1u << ((root + st) % 12);
                }
            }
            chordMask.push_back(m);
            neededMask.push_back(needed);
        }
    }
    std::vector<std::vector<int>> containing(4096);  // chords holding every pitch class of a set
    for (unsigned m = 0; m < 4096; ++m) {
        for (size_t c = 0; c < chordMask.size(); ++c) {
            if ((m & ~chordMask[c]) == 0) {
                containing[m].push_back(int(c));
            }
        }
    }
    std::vector<std::vector<std::string>> out(chordMask.size());
    std::array<int, 6> f{};
    auto walk = [&](auto&& self, size_t s, int low, int high, unsigned mask) -> void {
        if (containing[mask].empty()) {
            return;
        }
        if (s == 6) {
            for (int c : containing[mask]) {
                if ((neededMask[size_t(c)] & ~mask) != 0) {
                    continue;
                }
                const int root = c / kTypeCount;
                if (problem(f, root, kTypes[size_t(c % kTypeCount)], openPitch, Model::Broad)
                        .empty()) {
                    out[size_t(c)].push_back(lineOf(f));
                }
            }
            return;
        }
        // Frets in the order of their text, "99" last, so that each chord's
        // lines come out sorted.
        for (int fret = 0; fret <= kTopFret; ++fret) {
            const int l = fret > 0 ? std::min(low, fret) : low;
            const int h = fret > 0 ? std::max(high, fret) : high;
            if (h - l > 4 && fret > 0) {
                continue;
            }
            f[s] = fret;
            self(self, s + 1, l, h, mask | 1u << ((openPitch[s] + fret) % 12));
        }
        f[s] = kMute;
        self(self, s + 1, low, high, mask);
    };
    walk(walk, 0, 100, 0, 0);
    return out;
}

std::vector<Block> readBlocks(const fs::path& file) {
    const std::string bytes = readBytes(file);
    std::vector<Block> blocks;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            ADD_FAILURE() << file << ": last line without CR LF";
            break;
        }
        std::string line = bytes.substr(pos, end - pos);
        pos = end + 2;
        if (line.find('*') != std::string::npos) {
            blocks.push_back({std::move(line), {}});
        } else if (blocks.empty()) {
            ADD_FAILURE() << file << ": line before the first header: " << line;
        } else {
            blocks.back().lines.push_back(std::move(line));
        }
    }
    return blocks;
}

void expectFileFormat(const fs::path& dir) {
    EXPECT_TRUE(readBytes(dir / "H.apl") == readBytes(dir / "B.apl"));
    for (const std::string& name : kFileNames) {
        SCOPED_TRACE(name + ".apl");
        const std::string bytes = readBytes(dir / (name + ".apl"));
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
        // The headers, with the lone "*" lines between blocks of one type left
        // out, name each chord type once, in list order.
        const std::vector<Block> blocks = readBlocks(dir / (name + ".apl"));
        ASSERT_FALSE(blocks.empty());
        std::vector<std::string> order;
        for (const Block& b : blocks) {
            EXPECT_LE(b.lines.size(), 10u) << b.header;
            if (b.header == "*") {
                EXPECT_TRUE(b.lines.empty());
            } else if (order.empty() || order.back() != b.header) {
                order.push_back(b.header);
            }
        }
        std::vector<std::string> expected;
        for (const ChordType& type : kTypes) {
            expected.push_back(type.header);
        }
        EXPECT_EQ(order, expected);
        EXPECT_EQ(blocks.back().header, "*");
    }
}

void expectCompleteLibrary(const OpenPitch& openPitch, const fs::path& dir) {
    const std::vector<std::vector<std::string>> admitted = admittedLines(openPitch);
    for (int root = 0; root < 12; ++root) {
        const std::string& file = kFileNames[size_t(root)];
        const std::vector<ChordLines> chords = linesByType(readBlocks(dir / (file + ".apl")));
        for (size_t t = 0; t < kTypes.size(); ++t) {
            SCOPED_TRACE(file + ".apl " + typeName(t));
            for (const std::string& line : chords[t].first) {
                EXPECT_EQ(lineProblem(line, root, kTypes[t], openPitch, Model::Ranked), "") << line;
            }
            for (const std::string& line : chords[t].all) {
                EXPECT_EQ(lineProblem(line, root, kTypes[t], openPitch, Model::Broad), "") << line;
            }
            std::vector<std::string> sorted = chords[t].all;
            std::sort(sorted.begin(), sorted.end());
            const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
            EXPECT_TRUE(twice == sorted.end()) << "twice: " << *twice;
            const std::vector<std::string>& want = admitted[size_t(root) * kTypes.size() + t];
            std::vector<std::string> missing;
            std::set_difference(want.begin(), want.end(), sorted.begin(), sorted.end(),
                                std::back_inserter(missing));
            EXPECT_TRUE(missing.empty()) << missing.size() << " missing, such as " << missing[0];
            EXPECT_EQ(sorted.size(), want.size());
        }
    }
}

void expectLookupTakesEveryBlock(const fs::path& dir) {
    ladoris::TextFile reader;
    for (size_t i = 0; i < kFileNames.size(); ++i) {
        const std::string file = kFileNames[i] + ".apl";
        const std::vector<ChordLines> chords = linesByType(readBlocks(dir / file));
        for (size_t t = 0; t < kTypes.size(); ++t) {
            // Compared line by line as the lookup delivers them.
            const std::vector<std::string>& want = chords[t].all;
            size_t taken = 0;
            size_t matching = 0;
            const LookupOutcome outcome =
                applicature(reader, dir, file, kTypes[t].header, [&](std::string_view line) {
                    matching += taken < want.size() && line == want[taken] ? 1u : 0u;
                    ++taken;
                });
            EXPECT_EQ(outcome, LookupOutcome::Done) << file << " " << typeName(t);
            EXPECT_TRUE(taken == want.size() && matching == want.size())
                << file << " " << typeName(t) << ": the lookup takes " << taken << " lines, "
                << matching << " of them in place, of " << want.size();
        }
    }
}

}  // namespace ladoris::librarycheck
