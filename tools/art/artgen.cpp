#include "tools/art/artgen.h"

#include <map>
#include <string>

#include "tools/art/formats.h"
#include "tools/art/pictures.h"
#include "tools/art/tones.h"

namespace ladoris::art {

namespace {

// The files written into one folder, in the order they were written.
class Output {
  public:
    explicit Output(const std::filesystem::path& dir) : dir_(dir) {
        std::filesystem::create_directories(dir);
    }
    void put(const std::string& name, const Bytes& bytes) {
        writeFile(dir_ / name, bytes);
        names_.push_back(name);
    }
    std::vector<std::string> names() && { return std::move(names_); }

  private:
    std::filesystem::path dir_;
    std::vector<std::string> names_;
};

// The wave file of a pitch, synthesised once per run: tunings share most of
// their strings' pitches.
const Bytes& toneFile(int midi) {
    static std::map<int, Bytes> made;
    auto it = made.find(midi);
    if (it == made.end()) {
        it = made.emplace(midi, encodeWav16Mono(pluckedTone(pitchFrequency(midi, kTonesA4)),
                                                kToneSampleRate))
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
    Output out(dir);
    const std::string line = formatPitches(openPitch) + "\n";
    out.put(std::string(kTuningFileName), Bytes(line.begin(), line.end()));
    names.push_back(std::string(kTuningFileName));
    return names;
}

std::vector<std::string> writeDataPictures(const std::filesystem::path& dir,
                                           const tuning::OpenPitch& openPitch) {
    Output out(dir);
    out.put("textura.bmp", encodeBmp4(fretboard()));
    out.put("t_europa.bmp", encodeBmp4(noteRuler(openPitch, 'H')));
    out.put("t_usa.bmp", encodeBmp4(noteRuler(openPitch, 'B')));
    return std::move(out).names();
}

std::vector<std::string> writeTones(const std::filesystem::path& dir,
                                    const tuning::OpenPitch& openPitch) {
    Output out(dir);
    for (int s = 1; s <= 6; ++s) {
        out.put(std::to_string(s) + ".wav", toneFile(openPitch[static_cast<std::size_t>(s - 1)]));
    }
    return std::move(out).names();
}

std::vector<std::string> writeResourceFiles(const std::filesystem::path& dir) {
    Output out(dir);
    out.put("finger.bmp", encodeBmp4(fingerMark()));
    out.put("mute.bmp", encodeBmp4(muteMark()));
    out.put("glyph_exit.bmp", encodeBmp4(glyphExit()));
    out.put("glyph_prev.bmp", encodeBmp4(glyphPrev()));
    out.put("glyph_next.bmp", encodeBmp4(glyphNext()));
    out.put("glyph_tuner.bmp", encodeBmp4(glyphTuner()));
    out.put("glyph_about.bmp", encodeBmp4(glyphAbout()));
    out.put("icon_main16.bmp", encodeBmp4(iconMain16()));
    const Image app = iconApp32();
    out.put("icon_app32.bmp", encodeBmp4(app));
    out.put("about_guitar.bmp", encodeBmp24(aboutGuitar()));
    out.put("glyph_close18.bmp", encodeBmp4(glyphClose18()));
    out.put("tuner_play.bmp", encodeBmp4(tunerPlay()));
    out.put("tuner_stop.bmp", encodeBmp4(tunerStop()));
    out.put("tuner_close.bmp", encodeBmp4(tunerClose()));
    out.put("icon_tuner32.bmp", encodeBmp4(iconTuner32()));
    out.put("ladoris.png", encodePng(app));
    return std::move(out).names();
}

}  // namespace ladoris::art
