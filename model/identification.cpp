// The six fret fields and the chords they name.
#include "files/cp1251.h"
#include "files/scopeguard.h"
#include "fingerings/identify.h"
#include "model/mainwindowmodel.h"

namespace ladoris {

namespace {

// `text` cut to its first `count` characters.
void truncateCharacters(std::string& text, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == count) {
            text.resize(i);
            return;
        }
    }
}

}  // namespace

void MainWindowModel::setFretField(int index, std::string text) {
    fretFields_.at(static_cast<size_t>(index)) = std::move(text);
}

const std::string& MainWindowModel::fretField(int index) const {
    return fretFields_.at(static_cast<size_t>(index));
}

bool MainWindowModel::fretFieldFull(int index) const {
    return utf8Length(fretField(index)) >= 2;
}

void MainWindowModel::startNewFingering() {
    result_.clear();
    resultDescription_.clear();
    for (size_t k = 1; k < fretFields_.size(); ++k) {
        fretFields_[k].clear();
    }
}

void MainWindowModel::identify() {
    std::array<std::string, 6> fields;
    for (size_t k = 0; k < fields.size(); ++k) {
        fields[k] = utf8ToCp1251(fretFields_[k]);
    }
    // The names are collected and the result set once: a stray file with
    // countless matches must not rebuild it for each. It keeps its first
    // kResultLimit characters, as appending name by name would leave it; a
    // failing file still leaves the names found before it.
    std::string names = result_;
    size_t length = utf8Length(names);
    const auto keep = [&] {
        truncateCharacters(names, kResultLimit);
        if (names.size() > result_.size()) {
            result_ = names;
        }
    };
    runThen(
        [&] {
            identifyChord(
                scanFile_, dataDir_, typedKey(fields), mode_,
                [&](const std::string& name) {
                    if (length < static_cast<size_t>(kResultLimit)) {
                        names += name;
                        length += utf8Length(name);
                    }
                },
                capo_);
        },
        keep);
    if (result_.empty()) {
        result_ = kNotIdentified;
    }
    // The result is six Tab presses away from the field that has the focus after
    // a scan; that field tells it, before its hint.
    resultDescription_ = (result_ == kNotIdentified ? result_ : "Найдено: " + result_) + ". " +
                         std::string(kFretHint);
}

}  // namespace ladoris
