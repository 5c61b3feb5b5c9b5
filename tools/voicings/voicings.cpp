#include "tools/voicings/voicings.h"

#include <algorithm>
#include <fstream>
#include <tuple>

#include "platform/core/cp1251.h"
#include "platform/core/error.h"

namespace ladoris::voicings {

// Playability model
// -----------------
// A fingering is playable by one hand when
//  - the fretted (non-open) strings lie within four frets: highest minus lowest
//    fret at most 3;
//  - it needs at most four fingers. Every fretted string takes a finger of its
//    own, except that the index finger may lie flat across a run of strings at
//    the lowest fretted fret (a barre): all strings between the barre's ends must
//    then sound at that fret or higher, and the strings it holds down count as one
//    finger. A note of the barre's fret beyond its bass end would need a second
//    finger behind the index, so such a barre does not count;
//  - open strings sound together with fretted ones only in the low positions,
//    where no fretted note is above fret 5.
// Musically, every tone of the chord sounds and no other pitch class does; the
// perfect fifth may be left out of chords of four or five tones, which must then
// sound on at least four strings.
//
// Ranking, best first:
//  1. the root is the lowest note (other bass notes only when no fingering has
//     the root in the bass);
//  2. fewer muted strings between sounding ones;
//  3. the familiar shapes: open-position chords (frets 1 to 3, open strings,
//     string 1 sounding, the bass not at fret 1, where the barres below are the
//     familiar shapes of F and A#) and the E-form and A-form barres (index across
//     strings 1 to 6, or 1 to 5 with string 6 muted, the root under the barre in
//     the bass), lower ones first;
//  4. then the others by position in bands of four frets (1-4, 5-8, ...), and
//     within a band more sounding strings, lower frets, fewer fingers and a
//     smaller span;
//  5. finally the text of the line, so that the order never depends on anything
//     but the fingerings themselves.
// Within each count of inner muted strings, a fingering that only mutes strings
// of one already chosen, or changes at most two of its strings, adds little and
// waits until the distinct ones run out.

namespace {

constexpr int kLowPositionMaxFret = 5;
constexpr int kMaxSpan = 3;
constexpr int kMaxFingers = 4;
constexpr int kPerfectFifth = 7;

const std::array<const char*, 13> kFileNames = {"C", "C#", "D", "D#", "E", "F", "F#",
                                                "G", "G#", "A", "A#", "H", "B"};

bool sounds(int fret) {
    return fret != kMuted;
}
bool fretted(int fret) {
    return fret != kMuted && fret > 0;
}

struct Analysis {
    int soundingCount = 0;
    int innerMutes = 0;
    int minFret = 0;  // lowest fretted fret, 0 when none
    int maxFret = 0;
    int fingers = 0;
    int bassPitchClass = -1;
    bool hasOpen = false;
    bool familiar = false;
};

// Fingers under the model above. The fingers take the fretted notes from the
// lowest fret up and, on one fret, from the bass side to the treble side, as the
// hand falls; so a barre cannot leave a note of its own fret on its bass side,
// which would need a later finger beyond the index.
int fingerCount(const Frets& f, int minFret) {
    int frettedCount = 0;
    int bassmostAtMin = -1;  // highest string number pressed at the lowest fret
    for (int s = 0; s < kStrings; ++s) {
        const int v = f[static_cast<size_t>(s)];
        frettedCount += fretted(v) ? 1 : 0;
        if (fretted(v) && v == minFret) {
            bassmostAtMin = s;
        }
    }
    // A barre lies within one run of adjacent fretted strings; it counts when it
    // holds two or more notes of the lowest fret, the bassmost one among them.
    int best = 0;
    int run = 0;
    bool runHasBassmost = false;
    for (int s = 0; s <= kStrings; ++s) {
        if (s < kStrings && fretted(f[static_cast<size_t>(s)])) {
            run += f[static_cast<size_t>(s)] == minFret ? 1 : 0;
            runHasBassmost = runHasBassmost || s == bassmostAtMin;
        } else {
            if (runHasBassmost) {
                best = run;
            }
            run = 0;
            runHasBassmost = false;
        }
    }
    return best >= 2 ? frettedCount - best + 1 : frettedCount;
}

Analysis analyse(const Frets& f, int root, const Tuning& openPitch) {
    Analysis a;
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
        if (pitch < lowest) {
            lowest = pitch;
        }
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
    a.bassPitchClass = lowest % 12;
    a.fingers = fingerCount(f, a.minFret);

    const bool rootBass = a.bassPitchClass == root;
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
    a.familiar = rootBass && (openChord || barreForm(5) || barreForm(4));
    return a;
}

std::vector<int> chordPitchClasses(int root, int type) {
    std::vector<int> pcs;
    for (int st : chordTypes()[static_cast<size_t>(type)].semitones) {
        pcs.push_back((root + st) % 12);
    }
    return pcs;
}

// Every fingering that sounds the chord and can be played, in no particular order.
std::vector<Frets> enumerate(int root, int type, const Tuning& openPitch) {
    const std::vector<int> pcs = chordPitchClasses(root, type);
    const bool fifthOptional = pcs.size() >= 4;
    const int minSounding = pcs.size() >= 4 ? 4 : 3;
    unsigned required = 0;
    const auto& semis = chordTypes()[static_cast<size_t>(type)].semitones;
    for (size_t i = 0; i < pcs.size(); ++i) {
        if (!(fifthOptional && semis[i] == kPerfectFifth)) {
            required |= 1u << pcs[i];
        }
    }
    unsigned allowed = 0;
    for (int pc : pcs) {
        allowed |= 1u << pc;
    }

    std::array<std::vector<int>, kStrings> options;
    for (int s = 0; s < kStrings; ++s) {
        auto& o = options[static_cast<size_t>(s)];
        o.push_back(kMuted);
        for (int fret = 0; fret <= kMaxFret; ++fret) {
            if (allowed & (1u << ((openPitch[static_cast<size_t>(s)] + fret) % 12))) {
                o.push_back(fret);
            }
        }
    }

    std::vector<Frets> out;
    Frets f{};
    // Depth-first over the strings, pruning on the span of the fretted notes.
    auto walk = [&](auto&& self, int s, int lo, int hi) -> void {
        if (s == kStrings) {
            unsigned sounded = 0;
            int count = 0;
            bool open = false;
            for (int k = 0; k < kStrings; ++k) {
                const int v = f[static_cast<size_t>(k)];
                if (sounds(v)) {
                    ++count;
                    open = open || v == 0;
                    sounded |= 1u << ((openPitch[static_cast<size_t>(k)] + v) % 12);
                }
            }
            if (count < minSounding || (sounded & required) != required) {
                return;
            }
            if (open && hi > kLowPositionMaxFret) {
                return;
            }
            if (fingerCount(f, lo > kMaxFret ? 0 : lo) > kMaxFingers) {
                return;
            }
            out.push_back(f);
            return;
        }
        for (int v : options[static_cast<size_t>(s)]) {
            int nlo = lo;
            int nhi = hi;
            if (fretted(v)) {
                nlo = std::min(lo, v);
                nhi = std::max(hi, v);
                if (nhi - nlo > kMaxSpan) {
                    continue;
                }
            }
            f[static_cast<size_t>(s)] = v;
            self(self, s + 1, nlo, nhi);
        }
    };
    walk(walk, 0, kMaxFret + 1, 0);
    return out;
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

}  // namespace

const std::array<ChordType, kChordTypes>& chordTypes() {
    static const std::array<ChordType, kChordTypes> types = {{
        {"мажор", {0, 4, 7}},     {"m", {0, 3, 7}},       {"7", {0, 4, 7, 10}},
        {"+5", {0, 4, 8}},        {"m-5", {0, 3, 6}},     {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},     {"sus", {0, 5, 7}},     {"sus7", {0, 5, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"7+5", {0, 4, 8, 10}}, {"7-5", {0, 4, 6, 10}},
        {"m+7", {0, 3, 7, 11}},   {"m7", {0, 3, 7, 10}},  {"+7+5", {0, 4, 8, 11}},
        {"m7-5", {0, 3, 6, 10}},  {"dim", {0, 3, 6, 9}},  {"9", {0, 4, 7, 10, 2}},
        {"-9", {0, 4, 7, 10, 1}},
    }};
    return types;
}

std::vector<Frets> voicingsFor(int root, int type, const Tuning& openPitch) {
    if (root < 0 || root > 11 || type < 0 || type >= kChordTypes) {
        return {};
    }
    struct Candidate {
        Frets frets;
        Analysis a;
        std::string line;
    };
    std::vector<Candidate> all;
    bool anyRootBass = false;
    for (const Frets& f : enumerate(root, type, openPitch)) {
        Candidate c{f, analyse(f, root, openPitch), formatLine(f)};
        anyRootBass = anyRootBass || c.a.bassPitchClass == root;
        all.push_back(std::move(c));
    }
    if (anyRootBass) {
        std::erase_if(all, [&](const Candidate& c) { return c.a.bassPitchClass != root; });
    }

    auto key = [](const Candidate& c) {
        const Analysis& a = c.a;
        // Familiar shapes go by their position alone; the others by a band of
        // four frets first, so that a fuller chord high up the neck does not push
        // a good low one out.
        const int band = a.familiar ? (a.hasOpen ? 0 : a.minFret) : (a.minFret + 3) / 4;
        return std::make_tuple(a.innerMutes, a.familiar ? 0 : 1, band, -a.soundingCount, a.minFret,
                               a.fingers, a.maxFret - a.minFret, a.maxFret, std::cref(c.line));
    };
    std::stable_sort(all.begin(), all.end(),
                     [&](const Candidate& x, const Candidate& y) { return key(x) < key(y); });

    // Variety first: within each count of inner muted strings, variants of a
    // chosen fingering wait until the distinct ones run out, and then follow in
    // their own order.
    std::vector<Frets> chosen;
    auto full = [&] { return chosen.size() == static_cast<size_t>(kMaxPerChord); };
    for (auto group = all.begin(); group != all.end() && !full();) {
        const auto groupEnd = std::find_if(group, all.end(), [&](const Candidate& c) {
            return c.a.innerMutes != group->a.innerMutes;
        });
        std::vector<Frets> held;
        for (auto c = group; c != groupEnd && !full(); ++c) {
            const bool variant = std::any_of(chosen.begin(), chosen.end(), [&](const Frets& f) {
                return variantOf(c->frets, f);
            });
            (variant ? held : chosen).push_back(c->frets);
        }
        for (size_t i = 0; i < held.size() && !full(); ++i) {
            chosen.push_back(held[i]);
        }
        group = groupEnd;
    }
    return chosen;
}

std::string formatLine(const Frets& frets) {
    std::string line;
    for (int s = 0; s < kStrings; ++s) {
        const int v = frets[static_cast<size_t>(s)];
        if (s > 0) {
            line += ' ';
        }
        line += static_cast<char>('0' + v / 10);
        line += static_cast<char>('0' + v % 10);
    }
    return line;
}

std::string fingeringFile(int root, const Tuning& openPitch) {
    std::string text;
    for (int type = 0; type < kChordTypes; ++type) {
        text += '*';
        text += utf8ToCp1251(chordTypes()[static_cast<size_t>(type)].name);
        text += "\r\n";
        for (const Frets& f : voicingsFor(root, type, openPitch)) {
            text += formatLine(f);
            text += "\r\n";
        }
    }
    text += "*\r\n";
    return text;
}

void writeLibrary(const std::filesystem::path& dir, const Tuning& openPitch) {
    for (size_t i = 0; i < kFileNames.size(); ++i) {
        const int root = i < 12 ? static_cast<int>(i) : 11;  // B.apl repeats H.apl
        const std::filesystem::path path = dir / (std::string(kFileNames[i]) + ".apl");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string text = fingeringFile(root, openPitch);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            throw Error("Cannot write file " + path.string());
        }
    }
}

}  // namespace ladoris::voicings
