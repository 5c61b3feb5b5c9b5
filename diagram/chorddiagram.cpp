// The chord box of six frets: its dots, marks, first fret, rows and barre.
#include "diagram/chorddiagram.h"

#include <algorithm>

#include "files/error.h"
#include "fingerings/fingeringline.h"
#include "theory/tuning.h"

namespace ladoris {

namespace {

// Four fingers can hold up to four fretted strings one by one, so findBarre only draws a barre
// past that count.
constexpr int kFingers = 4;

bool fretted(int fret) {
    return fret != kOpenString && fret != kMutedString;
}

// The frets by string number: at(6) is string 6.
struct Strings {
    const std::array<int, 6>& frets;
    int at(int string) const { return frets[static_cast<size_t>(string - 1)]; }
};

// Walks strings 6 down to 1, counting fretted strings and noting the bass-most (low) and
// treble-most (high) strings at the lowest fret. For F "01 01 02 03 03 01": count 6, low 6, high
// 1, all between fretted, so the barre is {1, 6, 1}.
std::optional<DiagramBarre> findBarre(const Strings& strings, int lowest) {
    int count = 0;
    int low = 0;   // the lowest string (highest number) at the lowest fret
    int high = 0;  // the highest
    for (int string = 6; string >= 1; --string) {
        const int fret = strings.at(string);
        if (!fretted(fret)) {
            continue;
        }
        ++count;
        if (fret == lowest) {
            if (low == 0) {
                low = string;
            }
            high = string;
        }
    }
    // No barre when four fingers suffice or only one string sits at the lowest fret.
    if (count <= kFingers || low == high) {
        return std::nullopt;
    }
    // An open or muted string between the ends would be stopped by a flat finger, so it rules the
    // barre out.
    for (int string = low; string >= high; --string) {
        if (!fretted(strings.at(string))) {
            return std::nullopt;
        }
    }
    return DiagramBarre{lowest, low, high};
}

}  // namespace

int ChordDiagram::column(int string) const {
    return hand == Hand::Right ? 6 - string : string - 1;
}

ChordDiagram makeChordDiagram(const std::array<int, 6>& frets, std::string_view name,
                              std::string_view tuning, int capo, Hand hand) {
    // Every fret is checked before anything is built, so a bad fret or capo throws with no partial
    // diagram.
    for (const int fret : frets) {
        if (fret != kMutedString && (fret < 0 || fret > kDiagramMaxFret)) {
            throw Error("Лад " + std::to_string(fret) + " не нарисовать: на грифе лады от 1 до " +
                        std::to_string(kDiagramMaxFret));
        }
    }
    if (capo < 0 || capo > kDiagramMaxFret) {
        throw Error("Каподастр на ладу " + std::to_string(capo) + " не нарисовать");
    }

    ChordDiagram d;
    d.name = name;
    d.caption = tuningWithCapo(tuning, capo);
    d.frets = frets;
    d.hand = hand;

    const Strings strings{frets};
    // Zero means no fretted string seen yet.
    int lowest = 0;
    int highest = 0;
    for (int string = 6; string >= 1; --string) {
        const int fret = strings.at(string);
        if (fret == kOpenString) {
            d.opens.push_back(string);
        } else if (fret == kMutedString) {
            d.mutes.push_back(string);
        } else {
            d.dots.push_back({string, fret});
            lowest = lowest == 0 ? fret : std::min(lowest, fret);
            highest = std::max(highest, fret);
        }
    }
    // Frets 5 to 8 give base 5 and five rows; frets 1 and 8 give base 1 and eight rows.
    d.baseFret = highest <= kDiagramMinFrets || lowest == 1 ? 1 : lowest;
    d.fretsShown = std::max(kDiagramMinFrets, highest - d.baseFret + 1);
    // With every string open or muted, lowest stays 0 and no barre is looked for.
    if (lowest > 0) {
        d.barre = findBarre(strings, lowest);
    }
    return d;
}

}  // namespace ladoris
