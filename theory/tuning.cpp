#include "theory/tuning.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace ladoris {

std::vector<std::string> tuningWords(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            if (!word.empty()) {
                out.push_back(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        out.push_back(word);
    }
    return out;
}

int parsePitch(std::string_view text) {
    // Semitones above C of the letters A..H; H is B.
    constexpr int kLetter[8] = {9, 11, 0, 2, 4, 5, 7, 11};
    const auto bad = [&] {
        return TuningError(
            "unknown note \"" + std::string(text) +
            "\": write a letter A-G (H is taken as B), an optional # or b and an octave, "
            "as in \"Eb2\" or \"C#3\"");
    };
    std::size_t i = 0;
    const char letter =
        static_cast<char>(std::toupper(static_cast<unsigned char>(text.empty() ? '?' : text[0])));
    if (letter < 'A' || letter > 'H') {
        throw bad();
    }
    int pitch = kLetter[letter - 'A'];
    ++i;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        pitch += text[i] == '#' ? 1 : -1;
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    i += negative ? 1 : 0;
    if (i == text.size() || text.size() - i > 2) {
        throw bad();
    }
    int octave = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            throw bad();
        }
        octave = octave * 10 + (text[i] - '0');
    }
    return 12 * ((negative ? -octave : octave) + 1) + pitch;
}

OpenPitch parsePitches(std::string_view text) {
    const std::vector<std::string> pitches = tuningWords(text);
    if (pitches.size() != 6) {
        throw TuningError("a tuning is six pitches, string 6 first (\"D2 A2 D3 G3 B3 E4\"), not " +
                          std::to_string(pitches.size()));
    }
    OpenPitch open{};
    for (std::size_t k = 0; k < 6; ++k) {
        const int string = 6 - static_cast<int>(k);
        const int pitch = parsePitch(pitches[k]);
        if (pitch < kLowestPitch || pitch > kHighestPitch) {
            throw TuningError("string " + std::to_string(string) + " at " + pitches[k] + " is " +
                              (pitch < kLowestPitch ? "below C1" : "above C6") +
                              ": every string must lie from C1 to C6");
        }
        open[static_cast<std::size_t>(string - 1)] = pitch;
    }
    return open;
}

std::string pitchName(int pitch) {
    static constexpr const char* kNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                               "F#", "G",  "G#", "A",  "A#", "B"};
    // Floor division, so that pitches below C-1 keep their letter.
    const int octave = (pitch >= 0 ? pitch / 12 : (pitch - 11) / 12) - 1;
    const int note = pitch - 12 * (octave + 1);
    return std::string(kNames[note]) + std::to_string(octave);
}

std::string formatPitches(const OpenPitch& openPitch) {
    std::string text;
    for (std::size_t k = openPitch.size(); k-- > 0;) {
        text += pitchName(openPitch[k]);
        if (k > 0) {
            text += ' ';
        }
    }
    return text;
}

double pitchFrequency(double pitch, double a4) {
    return a4 * std::exp2((pitch - 69.0) / 12.0);
}

NoteReading nearestNote(double frequency, double a4) {
    if (!(frequency > 0.0) || !std::isfinite(frequency) || !(a4 > 0.0) || !std::isfinite(a4)) {
        throw std::invalid_argument("a frequency and A4 must be positive numbers of hertz");
    }
    const double pitch = 69.0 + 12.0 * std::log2(frequency / a4);
    double nearest = std::floor(pitch + 0.5);
    if (pitch - nearest >= 0.5) {  // what rounding may leave at a half
        nearest += 1.0;
    } else if (pitch - nearest < -0.5) {
        nearest -= 1.0;
    }
    return {static_cast<int>(nearest), (pitch - nearest) * 100.0};
}

int nearestString(const OpenPitch& tuning, double pitch) {
    if (!std::isfinite(pitch)) {
        throw std::invalid_argument("a pitch must be a finite number");
    }
    int best = 6;
    for (int s = 6; s >= 1; --s) {
        const auto i = static_cast<std::size_t>(s - 1);
        const auto b = static_cast<std::size_t>(best - 1);
        if (std::abs(tuning[i] - pitch) < std::abs(tuning[b] - pitch)) {
            best = s;
        }
    }
    return best;
}

}  // namespace ladoris
