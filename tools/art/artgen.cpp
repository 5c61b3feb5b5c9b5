#include "tools/art/artgen.h"

#include <functional>
#include <string>

#include "tools/art/formats.h"
#include "tools/art/pictures.h"
#include "tools/art/tones.h"

namespace ladoris::art {

std::vector<std::string> writeDataFiles(const std::filesystem::path& dir) {
    std::vector<std::string> names = writeDataPictures(dir);
    for (const std::string& name : writeTones(dir)) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> writeDataPictures(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    auto put = [&](const std::string& name, const Bytes& bytes) {
        writeFile(dir / name, bytes);
        names.push_back(name);
    };
    put("textura.bmp", encodeBmp4(fretboard()));
    put("t_europa.bmp", encodeBmp4(noteRuler('H')));
    put("t_usa.bmp", encodeBmp4(noteRuler('B')));
    return names;
}

std::vector<std::string> writeTones(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    auto put = [&](const std::string& name, const Bytes& bytes) {
        writeFile(dir / name, bytes);
        names.push_back(name);
    };
    for (int s = 1; s <= 6; ++s) {
        put(std::to_string(s) + ".wav",
            encodeWav16Mono(pluckedTone(openStringFrequency(s)), kToneSampleRate));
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
