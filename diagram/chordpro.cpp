// The ChordPro define line of a chord box.
#include "diagram/chordpro.h"

#include "fingerings/fingeringline.h"

namespace ladoris {

std::string chordProDefine(const ChordDiagram& diagram) {
    std::string line =
        "{define: " + diagram.name + " base-fret " + std::to_string(diagram.baseFret) + " frets";
    // Walks the frets from the last index down to index 0, so the line lists the strings in the
    // reverse of the array's order.
    for (size_t k = diagram.frets.size(); k-- > 0;) {
        const int fret = diagram.frets[k];
        line += ' ';
        if (fret == kMutedString) {
            line += 'x';
        } else if (fret == kOpenString) {
            line += '0';
        } else {
            // Counted from the base fret: with base fret 5, fret 7 is written as 7 - 5 + 1 = 3.
            line += std::to_string(fret - diagram.baseFret + 1);
        }
    }
    return line + "}";
}

}  // namespace ladoris
