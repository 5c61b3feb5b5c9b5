// What a screen reader is told of the fretboard, the note ruler and the naming mode.
#include "files/error.h"
#include "fingerings/fingeringline.h"
#include "model/mainwindowmodel.h"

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

// The strings of six frets in words: "струна 1 открыта, струна 2 — 1 лад, …".
std::vector<std::string> stringsInWords(const std::array<int, 6>& frets, size_t count) {
    std::vector<std::string> strings;
    for (size_t k = 0; k < count; ++k) {
        const std::string string = "струна " + std::to_string(k + 1);
        if (frets[k] == kOpenString) {
            strings.push_back(string + " открыта");
        } else if (frets[k] == kMutedString) {
            strings.push_back(string + " не играет");
        } else {
            strings.push_back(string + " — " + std::to_string(frets[k]) + " лад");
        }
    }
    return strings;
}

std::string positionInWords(const std::array<int, 6>& frets) {
    const int position = fingeringPosition(frets);
    return position == 0 ? "открытая позиция" : "позиция " + romanNumeral(position);
}

}  // namespace

// The text comes from the line the marks were placed from, read as they were
// read, so it says what the marks show. A field that is not a number ends the
// text there, as it ends the display of the marks, and leaves the position out.
std::string MainWindowModel::fingeringDescription() const {
    if (shape_) {
        return "аппликатура на грифе, " + positionInWords(*shape_) + ": " +
               joined(stringsInWords(*shape_, 6), ", ");
    }
    if (!shown_) {
        return "аппликатура не показана";
    }
    std::array<int, 6> frets{};
    size_t read = 0;
    try {
        forEachFret(shownLine(), [&](size_t k, int fret) {
            frets[k] = fret;
            read = k + 1;
        });
    } catch (const Error&) {
    }
    std::vector<std::string> strings = stringsInWords(frets, read);
    std::string place = "аппликатура " + placeLabel();
    if (read < frets.size()) {
        strings.emplace_back("ошибка в аппликатуре");
    } else {
        place += ", " + positionInWords(frets);
    }
    return place + ": " + joined(strings, ", ");
}

// For each string, string 1 first, its open note in the folder's tuning (raised
// by the capo) and the notes at frets 1 to 12 from there, with the letter names
// of the naming mode.
std::string MainWindowModel::rulerDescription() const {
    if (!rulerShown_) {
        return {};
    }
    const OpenPitch sounding = soundingTuning();
    std::vector<std::string> strings;
    for (size_t k = 0; k < sounding.size(); ++k) {
        const int open = sounding[k] % kNoteCount;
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
