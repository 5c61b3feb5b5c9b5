// Chord tones, the chord's notes text and the summary line.
#include <cstdint>

#include "theory/theory.h"

namespace ladoris {

namespace {

// What a chord type does with one base tone.
enum class Step : std::uint8_t { Unused, Keep, Lower, Raise };

// One row per chord type: the third, fifth, seventh and ninth. The root is always used.
struct Formula {
    // Each field tells what happens to one base tone above the root, in the order chordTones
    // passes them: the major third (4 semitones), the perfect fifth (7), the minor seventh (10)
    // and the major ninth (2).
    Step third, fifth, seventh, ninth;
};

// One-letter aliases keep each row of kFormulas on one short line.
constexpr Step U = Step::Unused;
constexpr Step K = Step::Keep;
constexpr Step L = Step::Lower;
constexpr Step R = Step::Raise;

// Rows are indexed by chord type in the order of ChordTypeItems; for example the m7 row {L, K, K,
// U} on root 0 gives 0, then 4 lowered to 3, then 7, then 10, and no ninth.
constexpr std::array<Formula, kChordTypeCount> kFormulas{{
    {K, K, U, U},  // мажор
    {L, K, U, U},  // m
    {K, K, K, U},  // 7
    {K, R, U, U},  // +5
    {L, L, U, U},  // m-5
    {K, K, L, U},  // 6: the sixth is the lowered seventh
    {L, K, L, U},  // m6
    {R, K, U, U},  // sus: the fourth is the raised third
    {R, K, K, U},  // sus7
    {K, K, R, U},  // maj7
    {K, R, K, U},  // 7+5
    {K, L, K, U},  // 7-5
    {L, K, R, U},  // m+7
    {L, K, K, U},  // m7
    {K, R, R, U},  // +7+5
    {L, L, K, U},  // m7-5
    {L, L, L, U},  // dim
    {K, K, K, K},  // 9
    {K, K, K, L},  // -9
}};

// A single wrap is enough because chordTones admits only roots 0..11 and intervals up to 10; root
// 9 plus 7 gives 16, which becomes 4.
int baseTone(int root, int interval) {
    int tone = root + interval;
    if (tone > 11) {
        tone -= 12;
    }
    return tone;
}

// Lowering and raising wrap around the octave, so lowering note 0 gives 11; dim on root 0 lowers
// its seventh from 10 to 9.
int lower(int tone) {
    return tone == 0 ? 11 : tone - 1;
}
int raise(int tone) {
    return tone == 11 ? 0 : tone + 1;
}

// An unused step returns before the push, so the chord simply has fewer tones while the rest keep
// the order root, third, fifth, seventh, ninth.
void addTone(std::vector<int>& tones, int tone, Step step) {
    switch (step) {
        case Step::Unused:
            return;
        case Step::Keep:
            break;
        case Step::Lower:
            tone = lower(tone);
            break;
        case Step::Raise:
            tone = raise(tone);
            break;
    }
    tones.push_back(tone);
}

// UTF-8 continuation bytes have the bit pattern 10xxxxxx; every other byte starts a code point.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::vector<int> chordTones(int root, int type) {
    std::vector<int> tones;
    // The check guards the kFormulas index and keeps the root within 0..11, which the single wrap
    // in baseTone relies on.
    if (root < 0 || root >= kNoteCount || type < 0 || type >= kChordTypeCount) {
        return tones;
    }
    const Formula& f = kFormulas[static_cast<size_t>(type)];
    tones.push_back(root);
    addTone(tones, baseTone(root, 4), f.third);
    addTone(tones, baseTone(root, 7), f.fifth);
    addTone(tones, baseTone(root, 10), f.seventh);
    addTone(tones, baseTone(root, 2), f.ninth);
    return tones;
}

std::string chordNotesText(int root, int type, const NoteLetterTable& letters) {
    const std::vector<int> tones = chordTones(root, type);
    if (tones.empty()) {
        return " ";
    }
    std::string syllables;
    std::string lettered;
    for (int tone : tones) {
        if (!syllables.empty()) {
            syllables += ',';
            lettered += ',';
        }
        syllables += NoteSolfege[static_cast<size_t>(tone)];
        lettered += letters[static_cast<size_t>(tone)];
    }
    return " " + syllables + " (" + lettered + ")";
}

size_t utf8Length(std::string_view text) {
    size_t count = 0;
    for (char c : text) {
        if (!isContinuationByte(c)) {
            ++count;
        }
    }
    return count;
}

// The scan returns at the first byte of the third code point; "C# (Db)" gives "C#", "H" gives "H",
// and a two-byte letter counts as one character.
std::string_view rootHead(std::string_view rootText) {
    size_t chars = 0;
    for (size_t i = 0; i < rootText.size(); ++i) {
        if (!isContinuationByte(rootText[i])) {
            if (chars == 2) {
                return rootText.substr(0, i);
            }
            ++chars;
        }
    }
    return rootText;
}

std::optional<std::string> flatName(std::string_view rootText) {
    const size_t open = rootText.find('(');
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    // A missing ")" or one before "(" gives a negative count, hence an empty name.
    const size_t close = rootText.find(')');
    if (close == std::string_view::npos || close <= open) {
        return std::string();
    }
    return std::string(rootText.substr(open + 1, close - open - 1));
}

std::string summaryLine(std::string_view rootText, std::string_view typeText, int type,
                        std::string_view chordNotes) {
    const bool inRange = type >= 0 && type < kChordTypeCount;
    const std::string_view title = inRange ? ChordTitles[static_cast<size_t>(type)] : "";
    const std::optional<std::string> flat = flatName(rootText);

    std::string line(rootHead(rootText));
    // Type 0 is written by its root alone, so its type text is skipped both here and inside the
    // parentheses; "C# (Db)" with type text "m7" gives "C#m7 (Dbm7) - " followed by the title and
    // the notes.
    if (type != 0) {
        line += typeText;
    }
    if (flat) {
        line += " (";
        line += *flat;
        if (type != 0) {
            line += typeText;
        }
        line += ")";
    }
    line += " - ";
    line += title;
    line += chordNotes;
    return line;
}

}  // namespace ladoris
