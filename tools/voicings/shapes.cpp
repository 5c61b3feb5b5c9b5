// The broad model: the chords' pitch classes and the walk over every fingering
// of a tuning (tools/voicings/shapes.h).
#include "tools/voicings/shapes.h"

#include <algorithm>

#include "tools/voicings/hand.h"

namespace ladoris::voicings {

namespace {

// A span of 4 allows five frets, for example 3 to 7.
constexpr int kBroadSpan = 4;  // highest minus lowest fretted fret, at most
constexpr int kPerfectFifth = 7;

// Adds to the fields of a fresh Shape, so it must be called once per Shape, with the frets already
// set.
void describe(Shape& a, const Tuning& openPitch) {
    const Frets& f = a.frets;
    // Above any MIDI pitch plus fret; walk only describes fingerings with at least three sounding
    // strings, so it is always replaced.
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
            // minFret 0 means none yet, so the first fretted note sets it.
            a.minFret = a.minFret == 0 ? v : std::min(a.minFret, v);
            a.maxFret = std::max(a.maxFret, v);
        }
    }
    // Counts the muted strings between the first and last sounding string: in "05 07 06 99 07 05"
    // string 3 gives 1.
    for (int s = first + 1; s < last; ++s) {
        a.innerMutes += sounds(f[static_cast<size_t>(s)]) ? 0 : 1;
    }
    // The bass is the lowest pitch, which in a retuned guitar need not be on the bassmost sounding
    // string.
    a.bassPitchClass = lowest % kRoots;
    a.fingers = fingersNeeded(f, Hand::Broad);
    a.indexBarreFingers = fingersNeeded(f, Hand::Ranking);
}

}  // namespace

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
            // Only chords of four or more tones that contain the fifth may drop it; for root C the
            // fifth is pitch class 7, and a triad keeps fifth 0 and must sound every tone.
            const Mask fifth = bit((root + kPerfectFifth) % kRoots);
            if (c.toneCount >= 4 && (c.tones & fifth) != 0) {
                c.fifth = fifth;
            }
        }
    }
    return chords;
}

Enumeration enumerate(const Tuning& openPitch, const std::array<Chord, kChords>& chords) {
    // The chords a set of pitch classes can sound (the fifth aside), and the
    // sets that can still grow into one.
    std::vector<std::vector<int>> chordsOf(size_t{1} << kRoots);
    std::vector<char> grows(size_t{1} << kRoots, 0);
    for (int id = 0; id < kChords; ++id) {
        const Chord& c = chords[static_cast<size_t>(id)];
        // (sub - 1) & tones steps through every subset of the tones down to 0; every one is marked
        // as able to grow, and a subset is listed when it is the full chord or the chord without
        // its fifth.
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
    // f is shared: each level overwrites its own string and a leaf copies the whole array. lo and
    // hi track the fretted range, mask the pitch classes and count the sounding strings.
    auto walk = [&](auto&& self, int s, int lo, int hi, Mask mask, int count) -> void {
        if (s == kStrings) {
            if (count < kMinStrings || chordsOf[mask].empty()) {
                return;
            }
            Shape shape;
            shape.frets = f;
            describe(shape, openPitch);
            // The finger count needs the whole fingering, so it is checked only at a leaf.
            if (shape.fingers > kMaxFingers) {
                return;
            }
            const int index = static_cast<int>(e.shapes.size());
            bool taken = false;
            for (int id : chordsOf[mask]) {
                const Chord& c = chords[static_cast<size_t>(id)];
                // A shape without the fifth counts only with the root in the bass: A C E has the
                // tones of C6 without G, but its bass A is not C, so C6 does not take it.
                if ((mask & c.fifth) == c.fifth || shape.bassPitchClass == c.root) {
                    e.byChord[static_cast<size_t>(id)].push_back(index);
                    taken = true;
                }
            }
            // A shape is stored once, after its index was recorded for every chord that took it.
            if (taken) {
                e.shapes.push_back(shape);
            }
            return;
        }
        // A muted string is tried first and leaves the mask and the fret range as they were.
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
            // Drops the note at once when the pitch classes so far fit no chord.
            if (grows[next] == 0) {
                continue;
            }
            f[static_cast<size_t>(s)] = fret;
            self(self, s + 1, nlo, nhi, next, count + 1);
        }
    };
    // lo starts above every fret and hi at 0, so the first fretted note sets both.
    walk(walk, 0, kMaxFret + 1, 0, 0, 0);
    return e;
}

}  // namespace ladoris::voicings
