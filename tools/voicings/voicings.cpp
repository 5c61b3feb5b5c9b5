#include "tools/voicings/voicings.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/error.h"
#include "tools/voicings/hand.h"

namespace ladoris::voicings {

// Every chord gets two tiers of fingerings: the ranked ten, which the browser
// shows first, and after them every other fingering a hand can play.
//
// The broad model (every fingering of the library)
// ------------------------------------------------
// A fingering belongs to a chord when
//  - three or more strings sound, and any chord tone may be the lowest (inversions);
//  - every tone of the chord sounds and no other pitch class does. The perfect
//    fifth may be left out of chords of four or five tones; a fingering without
//    its fifth has the root in the bass (so that an A minor shape is not also
//    offered as a C6 without its fifth);
//  - the fretted (non-open) notes lie within five frets: highest minus lowest
//    fret at most 4, frets 0 to 15. Open strings may sound in any position;
//  - it needs at most four fingers. Every fretted string takes a finger of its
//    own, except where a finger lies flat across strings (a barre): the notes of
//    the barre's fret under it take that one finger. Two barres may be laid:
//     - the index finger across a run of strings at the lowest fretted fret. All
//       strings between its ends sound at that fret or higher. A note of its
//       fret beyond its bass end would need another finger behind the index,
//       so such a barre does not count;
//     - one other finger, mostly the ring or the little finger with its end
//       joint bent back, across two or more adjacent strings at one higher fret:
//       the C6 "05 05 05 05 03 99", the half-diminished "03 03 03 02 01 00" (Em7-5)
//       or the 9 shape "03 03 03 02 03 03". All strings between its ends are
//       fretted at that fret or higher; none is open, muted or lower, as the
//       finger would stop it at its own fret. The finger lies from its tip, at
//       the bass end, back towards the palm over the treble strings, so it need
//       not reach string 1, but every string beyond its treble end is muted (the
//       finger damps it) or fretted above the barre (the finger touches it only
//       on the nut's side of where it is stopped); a string there meant to ring
//       open or at a lower fret would be stopped or damped. Beyond its bass end
//       nothing of the finger lies: strings there may ring open (string 6 of
//       Em7-5 above), and a note of the barre's own fret there takes a finger of
//       its own, as string 6 of the Cm6 "08 08 08 07 99 08" takes the middle
//       finger behind the ring finger's barre.
//
// The ranking model (the ten shown first)
// ---------------------------------------
// The ten come from the fingerings of the broad model that are also comfortable:
//  - the hand lays the index's barre alone, and its fingers are counted so: a
//    second finger's barre is a skill that comes later to a guitarist than the
//    shapes reached for first;
//  - the fretted notes lie within four frets: highest minus lowest at most 3;
//  - open strings sound together with fretted ones only in the low positions,
//    where no fretted note is above fret 5;
//  - chords of four or five tones sound on at least four strings.
// Ranking, best first:
//  1. the root is the lowest note (other bass notes only when no fingering has
//     the root in the bass);
//  2. fewer muted strings between sounding ones;
//  3. the familiar shapes: open-position chords (frets 1 to 3, open strings,
//     string 1 sounding, the bass not at fret 1, where the barres below are the
//     familiar shapes of F and A#) and the E-form and A-form barres (index across
//     strings 1 to 6, or 1 to 5 with string 6 muted, the root under the barre in
//     the bass), lower ones first. These are told by their frets alone, so they
//     mean the same shapes of the hand in any tuning;
//  4. then the others by position in bands of four frets (1-4, 5-8, ...), and
//     within a band more sounding strings, lower frets, fewer fingers and a
//     smaller span;
//  5. finally the text of the line, so that the order never depends on anything
//     but the fingerings themselves.
// Within each count of inner muted strings, a fingering that only mutes strings
// of one already chosen, or changes at most two of its strings, adds little and
// waits until the distinct ones run out.
//
// The others follow the ten in the same order, except that every fingering
// with the root in the bass comes before the inversions, the fingers are
// counted with both barres, and with no waiting for variety.

namespace {

constexpr int kMinStrings = 3;
constexpr int kLowPositionMaxFret = 5;
constexpr int kRankedSpan = 3;
constexpr int kBroadSpan = 4;
constexpr int kMaxFingers = 4;
constexpr int kPerfectFifth = 7;
constexpr int kRoots = 12;
constexpr int kChords = kRoots * kChordTypes;

using Mask = unsigned;  // a set of pitch classes, bit pc for pitch class pc

bool sounds(int fret) {
    return fret != kMuted;
}
bool fretted(int fret) {
    return fret != kMuted && fret > 0;
}
Mask bit(int pitchClass) {
    return 1u << pitchClass;
}

// The pitch classes of a chord; `fifth` is its perfect fifth where the broad
// model may leave it out, else 0.
struct Chord {
    int root = 0;
    int toneCount = 0;
    Mask tones = 0;
    Mask fifth = 0;
};

std::array<Chord, kChords> makeChords() {
    std::array<Chord, kChords> chords{};
    for (int root = 0; root < kRoots; ++root) {
        for (int type = 0; type < kChordTypes; ++type) {
            Chord& c = chords[static_cast<size_t>(root * kChordTypes + type)];
            c.root = root;
            for (int tone : chordTones(root, type)) {
                c.tones |= bit(tone);
                ++c.toneCount;
            }
            const Mask fifth = bit((root + kPerfectFifth) % kRoots);
            if (c.toneCount >= 4 && (c.tones & fifth) != 0) {
                c.fifth = fifth;
            }
        }
    }
    return chords;
}

// A fingering the hand can play, with what the ranking asks of it.
struct Shape {
    Frets frets{};
    Mask sounded = 0;
    int bassPitchClass = 0;
    int soundingCount = 0;
    int innerMutes = 0;
    int minFret = 0;  // lowest fretted fret, 0 when none
    int maxFret = 0;
    int fingers = 0;            // with the broad model's hand
    int indexBarreFingers = 0;  // with the ranking model's hand
    bool hasOpen = false;
};

void describe(Shape& a, const Tuning& openPitch) {
    const Frets& f = a.frets;
    int lowest = 1000;
    int first = -1;
    int last = -1;
    for (int s = 0; s < kStrings; ++s) {
        const int v = f[static_cast<size_t>(s)];
        if (!sounds(v)) {
            continue;
        }
        if (first < 0) {
            first = s;
        }
        last = s;
        ++a.soundingCount;
        const int pitch = openPitch[static_cast<size_t>(s)] + v;
        a.sounded |= bit(pitch % kRoots);
        lowest = std::min(lowest, pitch);
        if (v == 0) {
            a.hasOpen = true;
        } else {
            a.minFret = a.minFret == 0 ? v : std::min(a.minFret, v);
            a.maxFret = std::max(a.maxFret, v);
        }
    }
    for (int s = first + 1; s < last; ++s) {
        a.innerMutes += sounds(f[static_cast<size_t>(s)]) ? 0 : 1;
    }
    a.bassPitchClass = lowest % kRoots;
    a.fingers = fingersNeeded(f, Hand::SecondBarre);
    a.indexBarreFingers = fingersNeeded(f, Hand::IndexBarre);
}

// One of the familiar shapes of ranking step 3, for a chord on `root`.
bool familiar(const Shape& a, int root) {
    if (a.bassPitchClass != root) {
        return false;
    }
    const Frets& f = a.frets;
    int bassmost = kStrings - 1;
    while (bassmost > 0 && !sounds(f[static_cast<size_t>(bassmost)])) {
        --bassmost;
    }
    const bool openChord = a.hasOpen && a.maxFret <= 3 && a.innerMutes == 0 && sounds(f[0]) &&
                           f[static_cast<size_t>(bassmost)] != 1;
    auto barreForm = [&](int bassString) {
        // Index across strings 1..bassString at the bass string's fret, the rest
        // of the shape within the next two frets, strings below muted.
        const int r = f[static_cast<size_t>(bassString)];
        if (r < 1 || f[0] != r || a.minFret != r || a.maxFret > r + 2) {
            return false;
        }
        for (int s = 0; s < kStrings; ++s) {
            const int v = f[static_cast<size_t>(s)];
            if (s <= bassString ? !fretted(v) : sounds(v)) {
                return false;
            }
        }
        return true;
    };
    return openChord || barreForm(5) || barreForm(4);
}

// Every fingering of the broad model, as indexes into `shapes`, by chord.
struct Enumeration {
    std::vector<Shape> shapes;
    std::array<std::vector<int>, kChords> byChord;
};

// One walk over all fingerings of the tuning, string 1 first; a string's note
// is only tried while the pitch classes so far still fit some chord.
Enumeration enumerate(const Tuning& openPitch, const std::array<Chord, kChords>& chords) {
    // The chords a set of pitch classes can sound (the fifth aside), and the
    // sets that can still grow into one.
    std::vector<std::vector<int>> chordsOf(size_t{1} << kRoots);
    std::vector<char> grows(size_t{1} << kRoots, 0);
    for (int id = 0; id < kChords; ++id) {
        const Chord& c = chords[static_cast<size_t>(id)];
        for (Mask sub = c.tones;; sub = (sub - 1) & c.tones) {
            grows[sub] = 1;
            if ((sub | c.fifth) == c.tones) {
                chordsOf[sub].push_back(id);
            }
            if (sub == 0) {
                break;
            }
        }
    }

    Enumeration e;
    e.shapes.reserve(size_t{1} << 16);
    Frets f{};
    auto walk = [&](auto&& self, int s, int lo, int hi, Mask mask, int count) -> void {
        if (s == kStrings) {
            if (count < kMinStrings || chordsOf[mask].empty()) {
                return;
            }
            Shape shape;
            shape.frets = f;
            describe(shape, openPitch);
            if (shape.fingers > kMaxFingers) {
                return;
            }
            const int index = static_cast<int>(e.shapes.size());
            bool taken = false;
            for (int id : chordsOf[mask]) {
                const Chord& c = chords[static_cast<size_t>(id)];
                if ((mask & c.fifth) == c.fifth || shape.bassPitchClass == c.root) {
                    e.byChord[static_cast<size_t>(id)].push_back(index);
                    taken = true;
                }
            }
            if (taken) {
                e.shapes.push_back(shape);
            }
            return;
        }
        f[static_cast<size_t>(s)] = kMuted;
        self(self, s + 1, lo, hi, mask, count);
        const int open = openPitch[static_cast<size_t>(s)];
        for (int fret = 0; fret <= kMaxFret; ++fret) {
            int nlo = lo;
            int nhi = hi;
            if (fret > 0) {
                nlo = std::min(lo, fret);
                nhi = std::max(hi, fret);
                if (nhi - nlo > kBroadSpan) {
                    continue;
                }
            }
            const Mask next = mask | bit((open + fret) % kRoots);
            if (grows[next] == 0) {
                continue;
            }
            f[static_cast<size_t>(s)] = fret;
            self(self, s + 1, nlo, nhi, next, count + 1);
        }
    };
    walk(walk, 0, kMaxFret + 1, 0, 0, 0);
    return e;
}

// True when `f` adds little to `chosen`: it only mutes strings of it, or it
// differs from it on at most two strings.
bool variantOf(const Frets& f, const Frets& chosen) {
    bool onlyMutes = true;
    int differing = 0;
    for (int s = 0; s < kStrings; ++s) {
        const int a = f[static_cast<size_t>(s)];
        const int b = chosen[static_cast<size_t>(s)];
        onlyMutes = onlyMutes && (a == b || !sounds(a));
        differing += a != b ? 1 : 0;
    }
    return onlyMutes || differing <= 2;
}

// A shape as a candidate for one chord, with its place in the ranking order
// packed into two numbers: the order of the steps above, and the frets, which
// compare as the text of the line does.
struct Candidate {
    const Shape* shape = nullptr;
    bool rootBass = false;
    std::uint64_t rank = 0;
    std::uint64_t text = 0;
};

std::uint64_t textOrder(const Frets& frets) {
    std::uint64_t order = 0;
    for (const int fret : frets) {
        order = order << 7 | static_cast<std::uint64_t>(fret);
    }
    return order;
}

bool rankedBefore(const Candidate& x, const Candidate& y) {
    return x.rank != y.rank ? x.rank < y.rank : x.text < y.text;
}

// `fingers` is the count of the model that ranks it: the ten go by the
// ranking model's hand, the others by the broad model's.
Candidate candidate(const Shape& a, int root, int fingers) {
    const bool isFamiliar = familiar(a, root);
    // Familiar shapes go by their position alone; the others by a band of four
    // frets first, so that a fuller chord high up the neck does not push a good
    // low one out.
    const int band = isFamiliar ? (a.hasOpen ? 0 : a.minFret) : (a.minFret + 3) / 4;
    Candidate c{&a, a.bassPitchClass == root, 0, 0};
    // Most significant first; every field below 32. Within the ranked ten all
    // candidates agree on the bass, so it only orders the others.
    for (const int field :
         {c.rootBass ? 0 : 1, a.innerMutes, isFamiliar ? 0 : 1, band, kStrings - a.soundingCount,
          a.minFret, fingers, a.maxFret - a.minFret, a.maxFret}) {
        c.rank = c.rank << 5 | static_cast<std::uint64_t>(field);
    }
    c.text = textOrder(a.frets);
    return c;
}

// The ranking model's choice among the chord's candidates, best first.
std::vector<Frets> rankedTen(std::vector<Candidate> all) {
    const bool anyRootBass =
        std::any_of(all.begin(), all.end(), [](const Candidate& c) { return c.rootBass; });
    if (anyRootBass) {
        std::erase_if(all, [](const Candidate& c) { return !c.rootBass; });
    }
    std::sort(all.begin(), all.end(), rankedBefore);

    // Variety first: within each count of inner muted strings, variants of a
    // chosen fingering wait until the distinct ones run out, and then follow in
    // their own order.
    std::vector<Frets> chosen;
    auto full = [&] { return chosen.size() == static_cast<size_t>(kMaxPerChord); };
    for (auto group = all.begin(); group != all.end() && !full();) {
        const int innerMutes = group->shape->innerMutes;
        const auto groupEnd = std::find_if(group, all.end(), [&](const Candidate& c) {
            return c.shape->innerMutes != innerMutes;
        });
        std::vector<Frets> held;
        for (auto c = group; c != groupEnd && !full(); ++c) {
            const Frets& f = c->shape->frets;
            const bool variant = std::any_of(chosen.begin(), chosen.end(),
                                             [&](const Frets& g) { return variantOf(f, g); });
            (variant ? held : chosen).push_back(f);
        }
        for (size_t i = 0; i < held.size() && !full(); ++i) {
            chosen.push_back(held[i]);
        }
        group = groupEnd;
    }
    return chosen;
}

bool comfortable(const Shape& a, const Chord& c) {
    return a.indexBarreFingers <= kMaxFingers && a.maxFret - a.minFret <= kRankedSpan &&
           !(a.hasOpen && a.maxFret > kLowPositionMaxFret) &&
           a.soundingCount >= (c.toneCount >= 4 ? 4 : kMinStrings);
}

ChordFingerings chordFingerings(const Enumeration& e, const Chord& chord, int id) {
    std::vector<Candidate> all;
    std::vector<Candidate> comfortableOnes;
    for (int index : e.byChord[static_cast<size_t>(id)]) {
        const Shape& shape = e.shapes[static_cast<size_t>(index)];
        all.push_back(candidate(shape, chord.root, shape.fingers));
        if (comfortable(shape, chord)) {
            comfortableOnes.push_back(candidate(shape, chord.root, shape.indexBarreFingers));
        }
    }
    ChordFingerings out;
    out.ranked = rankedTen(std::move(comfortableOnes));
    std::vector<std::uint64_t> rankedTexts;
    for (const Frets& f : out.ranked) {
        rankedTexts.push_back(textOrder(f));
    }
    std::sort(all.begin(), all.end(), rankedBefore);
    out.others.reserve(all.size());
    for (const Candidate& c : all) {
        bool ranked = false;
        for (const std::uint64_t text : rankedTexts) {
            ranked = ranked || text == c.text;
        }
        if (!ranked) {
            out.others.push_back(c.shape->frets);
        }
    }
    return out;
}

}  // namespace

std::vector<ChordFingerings> library(const Tuning& openPitch) {
    for (const int pitch : openPitch) {
        if (pitch < 0 || pitch > 127) {
            throw Error("Open-string pitch out of the MIDI range: " + std::to_string(pitch));
        }
    }
    const std::array<Chord, kChords> chords = makeChords();
    const Enumeration e = enumerate(openPitch, chords);
    std::vector<ChordFingerings> out;
    out.reserve(kChords);
    for (int id = 0; id < kChords; ++id) {
        out.push_back(chordFingerings(e, chords[static_cast<size_t>(id)], id));
    }
    return out;
}

std::vector<Frets> voicingsFor(int root, int type, const Tuning& openPitch) {
    if (root < 0 || root >= kRoots || type < 0 || type >= kChordTypes) {
        return {};
    }
    return library(openPitch)[static_cast<size_t>(root * kChordTypes + type)].ranked;
}

}  // namespace ladoris::voicings
