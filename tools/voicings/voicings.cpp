// The library of every chord: its fingerings from the broad model
// (tools/voicings/shapes.h), ranked. Every chord gets two tiers of fingerings:
// the ranked ten, which the browser shows first, and after them every other
// fingering a hand can play.
//
// The ranking model (the ten shown first)
// ---------------------------------------
// The ten come from the fingerings of the broad model that are also comfortable:
//  - the hand lays the index's barre alone, over fretted strings only, and its
//    fingers are counted so: a second finger's barre, or a barre across a
//    string damped by a neighbouring finger, is a skill that comes later to a
//    guitarist than the shapes reached for first;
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
// counted with the broad model's hand (both barres, and the damped strings),
// and with no waiting for variety.
#include "tools/voicings/voicings.h"

#include <algorithm>
#include <cstdint>

#include "files/error.h"
#include "tools/voicings/shapes.h"

namespace ladoris::voicings {

namespace {

constexpr int kLowPositionMaxFret = 5;
constexpr int kRankedSpan = 3;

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
