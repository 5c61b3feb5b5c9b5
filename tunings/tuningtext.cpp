/*
 * Turns typed tuning text into six open-string pitches, and names tunings for the title.
 * readTuningText tries a preset name first. Otherwise it normalises look-alike signs and letters
 * and splits the text with tuningWords. It then checks in turn for an empty text, notes without
 * octaves, no pitch-like word, a wrong count, an unparsable pitch and an out-of-range pitch, each
 * with its own message. shippedPreset, titleName and activeTuningName map pitches back to names.
 */
#include "tunings/tuningtext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace ladoris::tunings {

namespace {

constexpr const char* kExample = "например: D2 A2 D3 G3 B3 E4";

// The text with the signs a keyboard or a copied name may bring put as the
// pitch notation writes them: "♯" and "♭" as "#" and "b", and the Cyrillic
// letters that look like Latin note letters (typed with the Russian layout
// on) as those letters.
std::string normalised(std::string_view utf8) {
    // Each sign is matched as a byte sequence at the current position, so multibyte UTF-8 signs
    // are replaced whole. Bytes that start no sign are copied one by one.
    static const std::array<std::pair<std::string_view, std::string_view>, 12> kSigns = {{
        {"♯", "#"},
        {"♭", "b"},
        {"А", "A"},
        {"а", "a"},
        {"В", "B"},
        {"в", "b"},
        {"С", "C"},
        {"с", "c"},
        {"Е", "E"},
        {"е", "e"},
        {"Н", "H"},
        {"н", "h"},
    }};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        bool replaced = false;
        for (const auto& [sign, ascii] : kSigns) {
            if (utf8.substr(i).starts_with(sign)) {
                out += ascii;
                i += sign.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += utf8[i++];
        }
    }
    return out;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot come back empty here, since the first search found a non-blank.
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

const tuning::Preset* presetNamed(std::string_view utf8) {
    // findPreset sees the raw text; menu and short names are then compared exactly, after trimming
    // blanks only.
    if (const tuning::Preset* p = tuning::findPreset(utf8)) {
        return p;
    }
    const std::string name = trimmed(utf8);
    for (const tuning::Preset& p : tuning::presets()) {
        if (name == p.menuName || name == p.shortName) {
            return &p;
        }
    }
    return nullptr;
}

// A note letter, and a sign if any, without the octave: "E", "F#", "Bb".
bool isNoteName(const std::string& word) {
    // The range runs to H, so the German H passes as a note name.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return letter >= 'A' && letter <= 'H' &&
           (word.size() == 1 || (word.size() == 2 && (word[1] == '#' || word[1] == 'b')));
}

TuningText refused(std::string message) {
    return {std::nullopt, std::move(message)};
}

}  // namespace

TuningText readTuningText(std::string_view utf8) {
    if (const tuning::Preset* p = presetNamed(utf8)) {
        return {p->openPitch, {}};
    }
    const std::string text = normalised(utf8);
    const std::vector<std::string> words = tuningWords(text);
    if (words.empty()) {
        return refused(std::string("Введите шесть нот, от 6-й струны к 1-й, ") + kExample);
    }
    // A word ending in a digit marks the text as an attempt at pitches. "E A D G B E" has none and
    // only note names, so it gets the octave message; "drop q" gets the unknown-name message.
    const bool pitchLike = std::any_of(words.begin(), words.end(), [](const std::string& w) {
        return std::isdigit(static_cast<unsigned char>(w.back())) != 0;
    });
    if (!pitchLike && std::all_of(words.begin(), words.end(), isNoteName)) {
        return refused(std::string("У каждой ноты нужна октава, ") + kExample);
    }
    if (!pitchLike) {
        return refused("Нет строя «" + trimmed(utf8) +
                       "»: введите шесть нот, от 6-й струны к 1-й, " + kExample);
    }
    if (words.size() != 6) {
        return refused(std::string("Нужно шесть нот, от 6-й струны к 1-й (") + kExample +
                       "), а введено нот: " + std::to_string(words.size()));
    }
    OpenPitch openPitch{};
    for (std::size_t k = 0; k < words.size(); ++k) {
        // Words run from string 6 down: k=0 is string 6 and goes to index 5, so openPitch ends up
        // string 1 first.
        const int string = 6 - static_cast<int>(k);
        int pitch = 0;
        try {
            pitch = parsePitch(words[k]);
        } catch (const TuningError&) {
            return refused("«" + words[k] +
                           "» — не нота: нужна буква от A до G (H — то же, что B), "
                           "если надо, # или b, и октава, например E2, F#3, Bb2");
        }
        // Range is checked after parsing, so "B0" parses and is then refused as below C1.
        if (pitch < kLowestPitch || pitch > kHighestPitch) {
            return refused("Струна " + std::to_string(string) + ": " + words[k] +
                           (pitch < kLowestPitch ? " ниже C1" : " выше C6") +
                           ", а струну гитары строят от C1 до C6");
        }
        openPitch[static_cast<std::size_t>(string - 1)] = pitch;
    }
    return {openPitch, {}};
}

const tuning::Preset* shippedPreset(const OpenPitch& openPitch) {
    for (const tuning::Preset& p : tuning::presets()) {
        if (p.openPitch == openPitch) {
            return &p;
        }
    }
    return nullptr;
}

std::string titleName(const OpenPitch& openPitch) {
    // Standard tuning has an empty title name, so activeTuningName shows only the capo, or
    // nothing.
    if (openPitch == tuning::standardPreset().openPitch) {
        return {};
    }
    if (const tuning::Preset* p = shippedPreset(openPitch)) {
        return p->shortName;
    }
    return formatPitches(openPitch);
}

std::string activeTuningName(const OpenPitch& openPitch, int capo) {
    return tuningWithCapo(titleName(openPitch), capo);
}

}  // namespace ladoris::tunings
