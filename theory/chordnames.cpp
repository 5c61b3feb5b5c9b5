// The chord namer (theory/chordnames.h).
//
// How the readings are found
// --------------------------
// The notes are the pitch classes sounding; the bass is the pitch class of the
// lowest pitch. Fewer than two pitch classes give no reading.
//
// A chord quality is a row of kQualities below: the name written after the
// root and its tones as degrees above the root ("1 b3 5 b7" is m7). First come
// the program's 19 chord types, named as its chord-type list names them; then
// the common names beyond them. Where a chord type of the program and a common
// name mean the same notes, only the program's type is in the table, so that
// its name is the one given: "m+7" (not m(maj7)), "sus7" (7sus4), "-9" (7b9),
// "dim" (dim7), "m-5" (the diminished triad), "+5" (aug), "7-5" (7b5), "7+5"
// (aug7), "+7+5" (maj7#5), "sus" (sus4), "9" (the dominant ninth).
//
// A reading is a root (any of the twelve notes) under a quality. It holds when
// every note sounding is a tone of the quality, and each tone of the quality
// that does not sound is one the chord can do without:
//  - the perfect fifth, in any chord with a third or of four tones or more (a
//    sus chord or a power chord needs its fifth). It is written "(no5)" in a
//    triad ("C(no5)" is C E); in a chord of four tones or more it is left
//    unsaid, as chord books leave it: the open C7 x32310 is "C7", a shell of
//    root, third and seventh "G7", and "E7#9", "C9" have none either;
//  - the third of a chord of four tones or more that keeps its perfect fifth
//    sounding: "(no3)" ("C7(no3)" is C G A#);
//  - the root of the ninth chords over a dominant seventh (9, -9, 7#9) and of
//    13, marked so in the table, when their third and seventh sound: the
//    rootless voicings of jazz players ("C9(no root)/E" is E A# D);
//  - a degree in parentheses in the table, which names the chord whether it
//    sounds or not: the third of 11, the ninth of m11 and of 13.
// At most one of "(no5)", "(no3)" and "(no root)" is written.
//
// The bass is the root (root position), or a third, a sus tone, a fifth
// (altered or not) or a seventh of the chord: an inversion, written as a slash
// chord, "C/E". A bass on any other tone (a sixth, ninth, eleventh or
// thirteenth) makes no reading: C E G A over A is Am7, not C6/A, and C E G
// over D is C/D, not Cadd9/D.
//
// A bass outside the chord: the notes above the bass (its pitch class taken
// away, also where it sounds higher up) are read as a whole chord, every tone
// of the quality sounding and at least three notes, and the bass is written
// after a slash: "C/D". Such a reading is listed only when no reading with its
// root in the bass costs less: D F A C is Dm7 and not also F/D, while D G C E
// is C/D first and D11 after it.
//
// Each root gives at most one reading with the bass in the chord and one with
// the bass outside it: where several qualities on the same root explain the
// notes, the cheapest stands for them all (on a tie, the earlier row of the
// table). C G A# is C7(no3), not also Cm7(no3); C E F# A# is C7-5, not also
// C7#11 without its fifth.
//
// How the readings are ranked
// ---------------------------
// The reading that explains every note with the fewest additions and
// alterations wins: each degree beyond the root, the third and the perfect
// fifth (a seventh, a sixth, an added or altered tone, a sus tone, an altered
// fifth) costs an addition. A root in the bass costs nothing, an inversion a
// little, a bass outside the chord as much as two additions. A missing fifth
// costs little, a missing third more, a missing root most, whether the name
// says so or not. kCost holds the figures. So F A C over A is F/A (an
// inversion) and never a minor chord with a raised fifth, which this table does
// not even know; A C E over E is Am/E, and A C E over C is Am/C before C6.
//
// Equal costs are ordered: the root in the bass first, then an inversion, then
// a bass outside the chord; then the chord built of thirds before the one with
// an added tone (G A C E is Am7/G before C6/G, G C D# A# Cm7/G before D#6/G);
// then the reading whose root sounds lowest (the ear takes the lower note for
// the root); then the shorter symbol; then the root nearest above the bass.
#include "theory/chordnames.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace ladoris {

namespace {

// ---- The chord qualities ------------------------------------------------------

constexpr int kCommonName = -1;

enum Rootless : bool { kRootNeeded = false, kRootless = true };

struct QualityRow {
    int type;                 // the program's chord type (0..18), or kCommonName
    std::string_view suffix;  // written after the root, for a common name
    std::string_view degrees;
    Rootless rootless = kRootNeeded;  // may be played without its root
};

constexpr QualityRow kQualities[] = {
    // The program's chord types; the name is the chord-type list's.
    {0, {}, "1 3 5"},                    // major: the root alone
    {1, {}, "1 b3 5"},                   // m
    {2, {}, "1 3 5 b7"},                 // 7
    {3, {}, "1 3 #5"},                   // +5
    {4, {}, "1 b3 b5"},                  // m-5
    {5, {}, "1 3 5 6"},                  // 6
    {6, {}, "1 b3 5 6"},                 // m6
    {7, {}, "1 4 5"},                    // sus
    {8, {}, "1 4 5 b7"},                 // sus7
    {9, {}, "1 3 5 7"},                  // maj7
    {10, {}, "1 3 #5 b7"},               // 7+5
    {11, {}, "1 3 b5 b7"},               // 7-5
    {12, {}, "1 b3 5 7"},                // m+7
    {13, {}, "1 b3 5 b7"},               // m7
    {14, {}, "1 3 #5 7"},                // +7+5
    {15, {}, "1 b3 b5 b7"},              // m7-5
    {16, {}, "1 b3 b5 bb7"},             // dim
    {17, {}, "1 3 5 b7 9", kRootless},   // 9
    {18, {}, "1 3 5 b7 b9", kRootless},  // -9
    // Common names the program's types do not cover.
    {kCommonName, "5", "1 5"},
    {kCommonName, "sus2", "1 2 5"},
    {kCommonName, "add9", "1 3 5 9"},
    {kCommonName, "m(add9)", "1 b3 5 9"},
    {kCommonName, "add11", "1 3 5 11"},
    {kCommonName, "6/9", "1 3 5 6 9"},
    {kCommonName, "maj9", "1 3 5 7 9"},
    {kCommonName, "m9", "1 b3 5 b7 9"},
    {kCommonName, "11", "1 (3) 5 b7 9 11"},
    {kCommonName, "m11", "1 b3 5 b7 (9) 11"},
    {kCommonName, "13", "1 3 5 b7 (9) 13", kRootless},
    {kCommonName, "7#9", "1 3 5 b7 #9", kRootless},
    {kCommonName, "7#11", "1 3 5 b7 #11"},
    {kCommonName, "7sus2", "1 2 5 b7"},
    {kCommonName, "maj7#11", "1 3 5 7 #11"},
};

constexpr int kQualityCount = static_cast<int>(std::size(kQualities));

// What a degree is to the chord.
enum class Role : std::uint8_t {
    Root,
    Third,         // 3 or b3
    SusTone,       // 2 or 4 in place of the third
    Fifth,         // the perfect fifth
    AlteredFifth,  // b5, #5
    Seventh,       // b7, 7, and bb7 of the diminished seventh chord
    Added,         // 6, 9, 11, 13 and their alterations
};

struct Degree {
    std::string_view name;
    int semitones;
    Role role;
};

constexpr Degree kDegrees[] = {
    {"1", 0, Role::Root},          {"b3", 3, Role::Third},        {"3", 4, Role::Third},
    {"2", 2, Role::SusTone},       {"4", 5, Role::SusTone},       {"5", 7, Role::Fifth},
    {"b5", 6, Role::AlteredFifth}, {"#5", 8, Role::AlteredFifth}, {"bb7", 9, Role::Seventh},
    {"b7", 10, Role::Seventh},     {"7", 11, Role::Seventh},      {"6", 9, Role::Added},
    {"b9", 1, Role::Added},        {"9", 2, Role::Added},         {"#9", 3, Role::Added},
    {"11", 5, Role::Added},        {"#11", 6, Role::Added},       {"13", 9, Role::Added},
};

// ---- What a reading costs -----------------------------------------------------

enum Charge { kAddition, kInversion, kForeignBass, kNoFifth, kNoThird, kNoRoot };

constexpr int kCost[] = {
    3,  // kAddition: each degree beyond the root, the third and the perfect fifth
    2,  // kInversion: the bass on a tone of the chord other than the root
    6,  // kForeignBass: the bass outside the chord, as much as two additions
    1,  // kNoFifth: the perfect fifth does not sound
    3,  // kNoThird: the third does not sound
    5,  // kNoRoot: the root does not sound
};

// ---- A quality as sets of intervals above the root ------------------------------

using Mask = std::uint16_t;  // bit i: the tone i semitones above the root

constexpr Mask bit(int semitones) {
    return static_cast<Mask>(1u << semitones);
}

struct Quality {
    int row = 0;
    Mask tones = 0;
    Mask optional = 0;  // degrees in parentheses
    Mask canMiss = 0;   // the fifth, third and root where they may be left out
    Mask fifth = 0;     // the perfect fifth, where it may be left out
    Mask third = 0;     // the third, where it may be left out
    Mask seventh = 0;
    Mask inversions = 0;     // the tones that may be in the bass
    bool fifthSaid = false;  // a missing fifth is written "(no5)"
    int additions = 0;
    int added = 0;  // of them, tones added to a triad or seventh chord (6, 9, 11, 13)
};

Quality makeQuality(int row) {
    Quality q;
    q.row = row;
    bool hasThird = false;
    std::string_view text = kQualities[row].degrees;
    while (!text.empty()) {
        const size_t end = std::min(text.find(' '), text.size());
        std::string_view word = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const bool optional = word.front() == '(';
        if (optional) {
            word = word.substr(1, word.size() - 2);
        }
        const Degree& d =
            *std::find_if(std::begin(kDegrees), std::end(kDegrees),
                          [&](const Degree& candidate) { return candidate.name == word; });
        const Mask b = bit(d.semitones);
        q.tones |= b;
        if (optional) {
            q.optional |= b;
        }
        hasThird = hasThird || d.role == Role::Third;
        if (d.role != Role::Root && d.role != Role::Third && d.role != Role::Fifth) {
            ++q.additions;
        }
        if (d.role == Role::Added) {
            ++q.added;
        }
        if (d.role == Role::Fifth) {
            q.fifth = b;
        }
        if (d.role == Role::Third && !optional) {
            q.third = b;
        }
        if (d.role == Role::Seventh) {
            q.seventh = b;
        }
        if (d.role != Role::Root && d.role != Role::Added) {
            q.inversions |= b;
        }
    }
    const int count = std::popcount(q.tones);
    if (!(hasThird || count >= 4)) {
        q.fifth = 0;
    }
    q.fifthSaid = count <= 3;
    if (count < 4 || q.fifth == 0) {
        q.third = 0;  // a chord without its third keeps its root, its perfect fifth and more
    }
    q.canMiss = q.fifth | q.third;
    if (kQualities[row].rootless) {
        q.canMiss |= bit(0);
    }
    return q;
}

const std::array<Quality, kQualityCount>& qualities() {
    static const std::array<Quality, kQualityCount> table = [] {
        std::array<Quality, kQualityCount> t{};
        for (int row = 0; row < kQualityCount; ++row) {
            t[static_cast<size_t>(row)] = makeQuality(row);
        }
        return t;
    }();
    return table;
}

std::string_view suffixOf(const Quality& q) {
    const QualityRow& row = kQualities[q.row];
    if (row.type == kCommonName) {
        return row.suffix;
    }
    return row.type == 0 ? std::string_view() : ChordTypeItems[static_cast<size_t>(row.type)];
}

// ---- Finding and scoring the readings -------------------------------------------

enum class BassKind : std::uint8_t { Root, Inversion, Foreign };

struct Candidate {
    int root = 0;
    const Quality* quality = nullptr;
    BassKind bass = BassKind::Root;
    std::string_view omission;  // "(no5)", "(no3)", "(no root)" or nothing
    int cost = 0;
};

// The notes above the root: bit i when the note i semitones above `root` is in `notes`.
Mask above(Mask notes, int root) {
    const unsigned twice = static_cast<unsigned>(notes) | (static_cast<unsigned>(notes) << 12);
    return static_cast<Mask>((twice >> root) & 0xFFFu);
}

// The reading of every note by `q` on `root`, the bass `bassAbove` semitones
// above the root; none when it does not hold.
std::optional<Candidate> readWithBass(const Quality& q, int root, Mask notes, int bassAbove) {
    if ((notes & ~q.tones) != 0) {
        return std::nullopt;
    }
    const Mask missing = q.tones & ~notes & ~q.optional;
    if ((missing & ~q.canMiss) != 0) {
        return std::nullopt;
    }
    Candidate c{root, &q, BassKind::Root, {}, kCost[kAddition] * q.additions};
    int said = 0;
    if ((missing & q.fifth) != 0) {
        c.cost += kCost[kNoFifth];
        if (q.fifthSaid) {
            c.omission = "(no5)";
            ++said;
        }
    }
    if ((missing & q.third) != 0) {
        if ((missing & q.fifth) != 0) {
            return std::nullopt;
        }
        c.cost += kCost[kNoThird];
        c.omission = "(no3)";
        ++said;
    }
    if ((missing & bit(0)) != 0) {
        if ((notes & q.third) == 0 || (notes & q.seventh) == 0) {
            return std::nullopt;
        }
        c.cost += kCost[kNoRoot];
        c.omission = "(no root)";
        ++said;
    }
    if (said > 1) {
        return std::nullopt;
    }
    if (bassAbove != 0) {
        if ((q.inversions & bit(bassAbove)) == 0) {
            return std::nullopt;
        }
        c.bass = BassKind::Inversion;
        c.cost += kCost[kInversion];
    }
    return c;
}

// The reading of the notes above a foreign bass as the whole of `q` on `root`.
std::optional<Candidate> readOverBass(const Quality& q, int root, Mask upper, int bassAbove) {
    if (upper != q.tones || (q.tones & bit(bassAbove)) != 0) {
        return std::nullopt;
    }
    return Candidate{
        root, &q, BassKind::Foreign, {}, kCost[kAddition] * q.additions + kCost[kForeignBass]};
}

// The cheaper of two readings on one root; the earlier row of the table on a tie.
void keepCheaper(std::optional<Candidate>& best, const std::optional<Candidate>& c) {
    if (c && (!best || c->cost < best->cost ||
              (c->cost == best->cost && c->quality->row < best->quality->row))) {
        best = c;
    }
}

}  // namespace

std::vector<ChordReading> nameChord(std::span<const int> pitches, NamingMode mode) {
    // The notes: each pitch class once, with the lowest pitch it sounds at.
    constexpr int kUnheard = std::numeric_limits<int>::max();
    std::array<int, kNoteCount> lowest{};
    lowest.fill(kUnheard);
    int bassPitch = kUnheard;
    Mask notes = 0;
    for (const int pitch : pitches) {
        const int pc = ((pitch % kNoteCount) + kNoteCount) % kNoteCount;
        notes |= bit(pc);
        lowest[static_cast<size_t>(pc)] = std::min(lowest[static_cast<size_t>(pc)], pitch);
        bassPitch = std::min(bassPitch, pitch);
    }
    if (std::popcount(notes) < 2) {
        return {};
    }
    const int bass = ((bassPitch % kNoteCount) + kNoteCount) % kNoteCount;
    const Mask upperNotes = static_cast<Mask>(notes & ~bit(bass));

    std::vector<Candidate> found;
    for (int root = 0; root < kNoteCount; ++root) {
        const Mask rel = above(notes, root);
        const Mask upper = above(upperNotes, root);
        const int bassAbove = (bass - root + kNoteCount) % kNoteCount;
        const bool chordAboveBass = std::popcount(upper) >= 3;
        std::optional<Candidate> inChord;
        std::optional<Candidate> overBass;
        for (const Quality& q : qualities()) {
            keepCheaper(inChord, readWithBass(q, root, rel, bassAbove));
            if (chordAboveBass) {
                keepCheaper(overBass, readOverBass(q, root, upper, bassAbove));
            }
        }
        for (const auto& c : {inChord, overBass}) {
            if (c) {
                found.push_back(*c);
            }
        }
    }

    // A bass outside the chord only where no reading with its root in the bass is cheaper.
    int cheapestRootInBass = std::numeric_limits<int>::max();
    for (const Candidate& c : found) {
        if (c.bass == BassKind::Root) {
            cheapestRootInBass = std::min(cheapestRootInBass, c.cost);
        }
    }
    std::erase_if(found, [&](const Candidate& c) {
        return c.bass == BassKind::Foreign && cheapestRootInBass < c.cost;
    });

    const NoteLetterTable letters = noteLetters(mode);
    std::vector<int> order;  // the notes from the bass upward
    for (int pc = 0; pc < kNoteCount; ++pc) {
        if ((notes & bit(pc)) != 0) {
            order.push_back(pc);
        }
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return lowest[static_cast<size_t>(a)] < lowest[static_cast<size_t>(b)];
    });

    // Each reading with its place in the ranking: the cost, then the ties as
    // the comment at the top orders them.
    using Rank = std::tuple<int, BassKind, int, int, size_t, int, int>;
    std::vector<std::pair<Rank, ChordReading>> ranked;
    ranked.reserve(found.size());
    for (const Candidate& c : found) {
        const size_t root = static_cast<size_t>(c.root);
        const std::string_view suffix = suffixOf(*c.quality);
        ChordReading r;
        r.root = c.root;
        r.bass = bass;
        r.notes = order;
        r.symbol = letters[root];
        r.symbol += suffix;
        r.symbol += c.omission;
        r.syllableSymbol = NoteSolfege[root];
        r.syllableSymbol += suffix;
        r.syllableSymbol += c.omission;
        if (c.bass != BassKind::Root) {
            r.symbol += "/" + letters[static_cast<size_t>(bass)];
            r.syllableSymbol += "/";
            r.syllableSymbol += NoteSolfege[static_cast<size_t>(bass)];
        }
        const Rank rank{c.cost,        c.bass,          c.quality->added,
                        lowest[root],  r.symbol.size(), (c.root - bass + kNoteCount) % kNoteCount,
                        c.quality->row};
        ranked.emplace_back(rank, std::move(r));
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<ChordReading> readings;
    readings.reserve(ranked.size());
    for (auto& [rank, reading] : ranked) {
        readings.push_back(std::move(reading));
    }
    return readings;
}

std::vector<ChordReading> nameFrets(const std::array<int, 6>& frets, const OpenPitch& tuning,
                                    int capo, NamingMode mode) {
    std::array<int, 6> pitches{};
    size_t count = 0;
    for (size_t k = 0; k < frets.size(); ++k) {
        if (frets[k] != kMutedString) {
            pitches[count++] = tuning[k] + capo + frets[k];
        }
    }
    return nameChord(std::span<const int>(pitches.data(), count), mode);
}

std::string readingRow(const ChordReading& reading) {
    std::string row = reading.symbol + "  " + reading.syllableSymbol + ":";
    const char* separator = " ";
    for (const int pc : reading.notes) {
        row += separator;
        row += NoteSolfege[static_cast<size_t>(pc)];
        separator = ", ";
    }
    return row;
}

}  // namespace ladoris
