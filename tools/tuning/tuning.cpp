/*
 * Turns what a user types into the six open-string pitches of a tuning, trying a preset's name
 * first and six pitches after. The presets live in one static table built on the first call to
 * presets(), with standard at its front; standardPreset() returns that element, so callers can
 * tell standard apart by comparing addresses. findPreset() matches a name through presetKey().
 * parseTuning() leaves reading the pitches to tuningWords() and parsePitches(), and itself chooses
 * only the message when the count of words is not six.
 */
#include "tools/tuning/tuning.h"

#include <algorithm>
#include <cctype>

namespace ladoris::tuning {

namespace {

std::string lower(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Preset names compare in lower case with hyphens for inner blanks.
std::string presetKey(std::string_view text) {
    // Outer blanks and tabs are trimmed first; text of blanks alone gives "", which matches no
    // folder.
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    std::string s =
        first == std::string_view::npos ? "" : lower(text.substr(first, last - first + 1));
    // Only spaces become hyphens: "  Drop D " gives "drop-d".
    std::replace(s.begin(), s.end(), ' ', '-');
    return s;
}

std::string presetList() {
    std::string list;
    for (const Preset& p : presets()) {
        list += (list.empty() ? "" : ", ") + std::string(p.folder);
    }
    return list;
}

}  // namespace

// The static table is built once and lives for the whole run, so the references and element
// addresses handed out stay valid.
const std::vector<Preset>& presets() {
    // MIDI numbers, string 1 first: E4 = 64, D4 = 62, B3 = 59, A3 = 57, G3 = 55,
    // F#3 = 54, D3 = 50, C3 = 48, A2 = 45, G2 = 43, E2 = 40, D2 = 38, C2 = 36.
    static const std::vector<Preset> kPresets = {
        {"standard", "Standard tuning", "Стандартный строй", "стандартный строй", kStandardTuning},
        {"drop-d", "Drop D tuning", "Строй Drop D", "Drop D", {64, 59, 55, 50, 45, 38}},
        {"double-drop-d",
         "Double drop D tuning",
         "Строй Double Drop D",
         "Double Drop D",
         {62, 59, 55, 50, 45, 38}},
        {"dadgad", "DADGAD tuning", "Строй DADGAD", "DADGAD", {62, 57, 55, 50, 45, 38}},
        {"open-d", "Open D tuning", "Строй Open D", "Open D", {62, 57, 54, 50, 45, 38}},
        {"open-g", "Open G tuning", "Строй Open G", "Open G", {62, 59, 55, 50, 43, 38}},
        {"open-e", "Open E tuning", "Строй Open E", "Open E", {64, 59, 56, 52, 47, 40}},
        {"half-down",
         "Half step down (E♭)",
         "Строй на полтона ниже (E♭)",
         "на полтона ниже (E♭)",
         {63, 58, 54, 49, 44, 39}},
        {"whole-down",
         "Whole step down (D standard)",
         "Строй на тон ниже (D Standard)",
         "на тон ниже (D Standard)",
         {62, 57, 53, 48, 43, 38}},
        {"drop-c", "Drop C tuning", "Строй Drop C", "Drop C", {62, 57, 53, 48, 43, 36}},
    };
    return kPresets;
}

const Preset& standardPreset() {
    return presets().front();
}

// The first preset whose folder equals the key wins; the search is linear over the table.
const Preset* findPreset(std::string_view name) {
    const std::string key = presetKey(name);
    for (const Preset& p : presets()) {
        if (key == p.folder) {
            return &p;
        }
    }
    return nullptr;
}

OpenPitch parseTuning(std::string_view text) {
    // A name is tried before pitches, so text that matches a preset is never read as pitches.
    if (const Preset* p = findPreset(text)) {
        return p->openPitch;
    }
    const std::vector<std::string> pitches = tuningWords(text);
    // With "drop e" (two words, none ending in a digit) the error is an unknown tuning with the
    // list of presets; with "E2 A2 D3" or empty text it is the count, "not 3" or "not 0".
    if (pitches.size() != 6) {
        // Words without an octave number were meant as a preset's name.
        const bool pitchLike = std::any_of(pitches.begin(), pitches.end(), [](const auto& w) {
            return std::isdigit(static_cast<unsigned char>(w.back()));
        });
        if (!pitches.empty() && !pitchLike) {
            std::string name;
            for (const std::string& w : pitches) {
                name += (name.empty() ? "" : " ") + w;
            }
            throw TuningError("unknown tuning \"" + visibleText(name) +
                              "\": give six pitches, string 6 " + "first, or one of the presets " +
                              presetList());
        }
        throw TuningError(
            "a tuning is six pitches, string 6 first (\"D2 A2 D3 G3 B3 E4\"), "
            "not " +
            std::to_string(pitches.size()));
    }
    // The whole text, not the words, goes on to parsePitches, and any TuningError it throws passes
    // through to the caller.
    return parsePitches(text);
}

}  // namespace ladoris::tuning
