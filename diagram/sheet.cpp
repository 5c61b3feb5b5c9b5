// The positions of a chord's fingerings, one box each.
#include "diagram/sheet.h"

#include <map>

#include "files/error.h"
#include "fingerings/fingeringline.h"
#include "model/mainwindowmodel.h"

namespace ladoris {

std::vector<SheetDiagram> chordSheet(const std::vector<std::string>& lines, std::string_view name,
                                     std::string_view tuning, int capo, Hand hand) {
    // Keyed by position, so the map keeps one entry per position and yields them in ascending
    // order.
    std::map<int, SheetDiagram> byPosition;  // ordered along the neck
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::array<int, 6>> frets = readFrets(lines[i]);
        if (!frets) {
            continue;
        }
        const int position = fingeringPosition(*frets);
        // A later fingering at a position already taken is skipped before it is built, so the
        // label keeps the number of the first one.
        if (byPosition.contains(position)) {
            continue;
        }
        // If makeChordDiagram throws, nothing is added, so a later line at the same position can
        // still fill it.
        try {
            const std::string where = position == 0 ? std::string("открытая позиция")
                                                    : "позиция " + romanNumeral(position);
            // The count includes unreadable lines as well: the third line of 576 is labelled "3 из
            // 576".
            byPosition.emplace(position,
                               SheetDiagram{makeChordDiagram(*frets, name, tuning, capo, hand),
                                            where + " · " + std::to_string(i + 1) + " из " +
                                                std::to_string(lines.size())});
        } catch (const Error&) {
            // a fret the box cannot draw: the line is left out
        }
    }
    std::vector<SheetDiagram> sheet;
    for (auto& [position, entry] : byPosition) {
        sheet.push_back(std::move(entry));
    }
    return sheet;
}

}  // namespace ladoris
