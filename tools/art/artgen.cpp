#include "tools/art/artgen.h"

#include <functional>
#include <map>
#include <string>

#include "tools/art/formats.h"
#include "tools/art/pictures.h"
#include "tools/art/tones.h"

namespace ladoris::art {

namespace {

// The wave file of a pitch, synthesised once per run: tunings share most of
// their strings' pitches.
const Bytes& toneFile(int midi) {
    static std::map<int, Bytes> made;
    auto it = made.find(midi);
    if (it == made.end()) {
        it = made.emplace(midi, encodeWav16Mono(pluckedTone(pitchFrequency(midi)), kToneSampleRate))
                 .first;
    }
    return it->second;
}

}  // namespace

std::vector<std::string> writeDataFiles(const std::filesystem::path& dir,
                                        const tuning::OpenPitch& openPitch) {
    std::vector<std::string> names = writeDataPictures(dir, openPitch);
    for (const std::string& name : writeTones(dir, openPitch)) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> writeDataPictures(const std::filesystem::path& dir,
                                           const tuning::OpenPitch& openPitch) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    auto put = [&](const std::string& name, const Bytes& bytes) {
        writeFile(dir / name, bytes);
        names.push_back(name);
    };
    put("textura.bmp", encodeBmp4(fretboard()));
    put("t_europa.bmp", encodeBmp4(noteRuler(openPitch, 'H')));
    put("t_usa.bmp", encodeBmp4(noteRuler(openPitch, 'B')));
    return names;
}

std::vector<std::string> writeTones(const std::filesystem::path& dir,
                                    const tuning::OpenPitch& openPitch) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    auto put = [&](const std::string& name, const Bytes& bytes) {
        writeFile(dir / name, bytes);
        names.push_back(name);
    };
    for (int s = 1; s <= 6; ++s) {
        put(std::to_string(s) + ".wav", toneFile(openPitch[static_cast<std::size_t>(s - 1)]));
    }
    return names;
}

std::vector<std::string> writeResourceFiles(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    auto put = [&](const std::string& name, const Bytes& bytes) {
        writeFile(dir / name, bytes);
        names.push_back(name);
    };
    put("finger.bmp", encodeBmp4(fingerMark()));
    put("mute.bmp", encodeBmp4(muteMark()));
    put("glyph_exit.bmp", encodeBmp4(glyphExit()));
    put("glyph_prev.bmp", encodeBmp4(glyphPrev()));
    put("glyph_next.bmp", encodeBmp4(glyphNext()));
    put("glyph_tuner.bmp", encodeBmp4(glyphTuner()));
    put("glyph_about.bmp", encodeBmp4(glyphAbout()));
    put("icon_main16.bmp", encodeBmp4(iconMain16()));
    const Image app = iconApp32();
    put("icon_app32.bmp", encodeBmp4(app));
    put("about_guitar.bmp", encodeBmp24(aboutGuitar()));
    put("glyph_close18.bmp", encodeBmp4(glyphClose18()));
    put("tuner_play.bmp", encodeBmp4(tunerPlay()));
    put("tuner_stop.bmp", encodeBmp4(tunerStop()));
    put("tuner_close.bmp", encodeBmp4(tunerClose()));
    put("icon_tuner32.bmp", encodeBmp4(iconTuner32()));
    put("ladoris.png", encodePng(app));
    return names;
}

}  // namespace ladoris::art
