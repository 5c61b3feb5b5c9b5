// The fingering files of the library: each chord's ranked fingerings as a
// block of their own, the others after them in blocks of kMaxPerChord under the
// same header.
#include <fstream>

#include "files/cp1251.h"
#include "files/error.h"
#include "tools/voicings/voicings.h"

namespace ladoris::voicings {

namespace {

const std::array<const char*, 13> kFileNames = {"C", "C#", "D", "D#", "E", "F", "F#",
                                                "G", "G#", "A", "A#", "H", "B"};

void appendLine(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

std::string fileText(const std::vector<ChordFingerings>& chords, int root) {
    std::string text;
    for (int type = 0; type < kChordTypes; ++type) {
        const std::string header = "*" + utf8ToCp1251(ChordTypeItems[static_cast<size_t>(type)]);
        const ChordFingerings& c = chords[static_cast<size_t>(root * kChordTypes + type)];
        // The ranked ones are a block of their own; the others follow in blocks
        // of kMaxPerChord. A header right after a block would only end it, so a
        // lone "*" ends the block and the header follows on the next line.
        appendLine(text, header);
        for (const Frets& f : c.ranked) {
            appendLine(text, formatLine(f));
        }
        size_t inBlock = c.ranked.size();
        for (const Frets& f : c.others) {
            if (inBlock == kMaxPerChord || (&f == c.others.data() && inBlock > 0)) {
                appendLine(text, "*");
                appendLine(text, header);
                inBlock = 0;
            }
            appendLine(text, formatLine(f));
            ++inBlock;
        }
    }
    appendLine(text, "*");
    return text;
}

}  // namespace

std::string formatLine(const Frets& frets) {
    std::string line(17, ' ');
    for (size_t s = 0; s < kStrings; ++s) {
        line[3 * s] = static_cast<char>('0' + frets[s] / 10);
        line[3 * s + 1] = static_cast<char>('0' + frets[s] % 10);
    }
    return line;
}

std::string fingeringFile(int root, const Tuning& openPitch) {
    return fileText(library(openPitch), root);
}

void writeLibrary(const std::filesystem::path& dir, const Tuning& openPitch) {
    const std::vector<ChordFingerings> chords = library(openPitch);
    for (size_t i = 0; i < kFileNames.size(); ++i) {
        const int root = i < 12 ? static_cast<int>(i) : 11;  // B.apl repeats H.apl
        const std::filesystem::path path = dir / (std::string(kFileNames[i]) + ".apl");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string text = fileText(chords, root);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            throw Error("Cannot write file " + path.string());
        }
    }
}

}  // namespace ladoris::voicings
