// What a screen reader is told of the fretboard, the note ruler and the naming mode.
#include "fingerings/fingeringline.h"
#include "model/mainwindowmodel.h"
#include "platform/core/error.h"

namespace ladoris {

namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

}  // namespace

// The text comes from the line the marks were placed from, read as they were
// read, so it says what the marks show. A field that is not a number ends the
// text there, as it ends the display of the marks.
std::string MainWindowModel::fingeringDescription() const {
    if (!shown_) {
        return "аппликатура не показана";
    }
    const size_t index = static_cast<size_t>(*shown_);
    const std::string_view line = index < lines_.size() ? lines_[index] : std::string_view();
    std::vector<std::string> strings;
    for (int k = 1; k <= 6; ++k) {
        int fret = 0;
        try {
            fret = ReadFretField(line, 3 * k - 2);
        } catch (const Error&) {
            strings.emplace_back("ошибка в аппликатуре");
            break;
        }
        const std::string string = "струна " + std::to_string(k);
        if (fret == kOpenString) {
            strings.push_back(string + " открыта");
        } else if (fret == kMutedString) {
            strings.push_back(string + " не играет");
        } else {
            strings.push_back(string + " — " + std::to_string(fret) + " лад");
        }
    }
    return "аппликатура " + std::to_string(*shown_ + 1) + " из " + std::to_string(lines_.size()) +
           ": " + joined(strings, ", ");
}

// For each string, string 1 first, its open note in the folder's tuning and the
// notes at frets 1 to 12, with the letter names of the naming mode.
std::string MainWindowModel::rulerDescription() const {
    if (!rulerShown_) {
        return {};
    }
    std::vector<std::string> strings;
    for (size_t k = 0; k < tuning_.size(); ++k) {
        const int open = tuning_[k] % kNoteCount;
        std::vector<std::string> notes;
        for (int fret = 1; fret <= 12; ++fret) {
            notes.push_back(NoteLetters[static_cast<size_t>((open + fret) % kNoteCount)]);
        }
        strings.push_back("струна " + std::to_string(k + 1) + ": открытая " +
                          NoteLetters[static_cast<size_t>(open)] +
                          ", лады с 1 по 12: " + joined(notes, " "));
    }
    return "Нотная линейка. " + joined(strings, ". ");
}

std::string MainWindowModel::fretboardDescription() const {
    const std::string ruler = rulerDescription();
    return ruler.empty() ? fingeringDescription() : fingeringDescription() + ". " + ruler;
}

std::string MainWindowModel::modeButtonName() const {
    return "Названия нот: " + std::string(modeCaption());
}

}  // namespace ladoris
