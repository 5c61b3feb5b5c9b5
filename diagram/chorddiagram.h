#pragma once
// A chord box as chord books print it, worked out from six frets (string 1
// first: 0 open, 99 not played, else the fret, as a fingering line holds them).
// It speaks in strings and frets; diagram/layout.h places it on a drawing.
//
// The rules
// ---------
//  - A dot for every fretted string, at its fret; "x" over a string that is not
//    played, "o" over an open one.
//  - The box starts at the nut (base fret 1) when the shape fits from fret 1:
//    its highest fretted fret is at most kDiagramMinFrets, or its lowest is
//    fret 1. Otherwise it starts at the lowest fretted fret, which is printed
//    beside the first fret shown, and no nut is drawn.
//  - It shows kDiagramMinFrets frets, or as many as the shape spans from the
//    base fret when that is more (a shape of frets 1 and 8 shows eight).
//  - A barre is drawn where the index finger must lie flat: more strings are
//    fretted than four fingers can hold one by one, two or more of them at the
//    lowest fretted fret, and every string between the outermost two of those
//    is fretted (at that fret or higher; an open or muted string there would be
//    stopped by the flat finger). It runs from the lowest of those strings to
//    the highest. Shapes four fingers hold are drawn as dots, as chord books
//    draw open A and D. F "01 01 02 03 03 01" has a barre across fret 1 from
//    string 6 to string 1; "01 01 02 03 99 99" and "00 02 02 02 00 99" have none.
//  - Drawn for a left-handed player the box is mirrored: the lowest string on
//    the right.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ladoris {

inline constexpr int kDiagramMinFrets = 5;
inline constexpr int kDiagramMaxFret = 24;  // a guitar's neck has at most 24 frets

enum class Hand { Right, Left };

struct DiagramDot {
    int string = 1;  // 1..6
    int fret = 1;    // on the neck, not counted from the base fret
    bool operator==(const DiagramDot&) const = default;
};

struct DiagramBarre {
    int fret = 1;
    int lowString = 6;   // the bass end (the higher string number)
    int highString = 1;  // the treble end
    bool operator==(const DiagramBarre&) const = default;
};

struct ChordDiagram {
    std::string name;  // the chord's name above the box: "C#m7"
    std::string caption;  // under it: "Drop D, каподастр 2"; empty in standard tuning, no capo
    std::array<int, 6> frets{};    // string 1 first, as given
    std::vector<DiagramDot> dots;  // string 6 first
    std::vector<int> mutes;        // strings not played, string 6 first
    std::vector<int> opens;        // open strings, string 6 first
    std::optional<DiagramBarre> barre;
    int baseFret = 1;  // the fret of the first row; 1: the nut is drawn
    int fretsShown = kDiagramMinFrets;
    Hand hand = Hand::Right;

    bool nut() const { return baseFret == 1; }
    // The column of string 1..6 from the left, 0..5: string 6 in column 0, or
    // in column 5 drawn for a left-handed player.
    int column(int string) const;
};

// The box of six frets with the chord's name, the tuning's name (empty for
// standard tuning) and the capo's fret (0 for none). The caption is the tuning's
// name, then "каподастр N" when a capo is set, joined by ", ".
// Raises ladoris::Error when a fret is neither 0, 99 nor 1..kDiagramMaxFret, or
// the capo is outside 0..kDiagramMaxFret.
ChordDiagram makeChordDiagram(const std::array<int, 6>& frets, std::string_view name,
                              std::string_view tuning = {}, int capo = 0, Hand hand = Hand::Right);

}  // namespace ladoris
