// The names of what the board shows, for the names window.
#include <bitset>

#include "model/mainwindowmodel.h"

namespace ladoris {

// With no shape to play, no readings are made and the message is the fewer-than-two-notes one.
BoardNames MainWindowModel::boardNames() const {
    const std::optional<std::array<int, 6>> frets = shapeToPlay();
    if (!frets) {
        return {{}, kFewerThanTwoNotes};
    }
    BoardNames names{nameFrets(*frets, tuning_, capo_, mode_), {}};
    // When no name fits, the message depends on how many distinct pitch classes the sounding
    // strings give, so octaves of one note count once.
    if (names.readings.empty()) {
        std::bitset<kNoteCount> notes;
        for (size_t k = 0; k < frets->size(); ++k) {
            if ((*frets)[k] != kMutedString) {
                const int pitch = tuning_[k] + capo_ + (*frets)[k];
                // The double modulo keeps the class in 0..kNoteCount-1 for negative pitches too:
                // -1 gives -1, then kNoteCount-1.
                notes.set(static_cast<size_t>((pitch % kNoteCount + kNoteCount) % kNoteCount));
            }
        }
        names.message = notes.count() < 2 ? kFewerThanTwoNotes : kNoChordName;
    }
    return names;
}

}  // namespace ladoris
