#include "tools/art/artgen.h"

#include <future>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "tools/art/formats.h"
#include "tools/art/pictures.h"
#include "tools/art/tones.h"

namespace ladoris::art {

namespace {

// The files written into one folder, in the order they were written.
class Output {
  public:
    explicit Output(const std::filesystem::path& dir, const FileWritten& written = {})
        : dir_(dir), written_(written) {
        std::filesystem::create_directories(dir);
    }
    void put(const std::string& name, const Bytes& bytes) {
        writeFile(dir_ / name, bytes);
        names_.push_back(name);
        if (written_) {
            written_(name);
        }
    }
    std::vector<std::string> names() && { return std::move(names_); }

  private:
    std::filesystem::path dir_;
    FileWritten written_;
    std::vector<std::string> names_;
};

// The wave file of a pitch, synthesised once per run: tunings share most of
// their strings' pitches. Safe to call from several threads at once; the
// synthesis itself runs outside the lock, and a file once made is never
// changed, so the reference stays good.
const Bytes& toneFile(int midi) {
    static std::mutex lock;
    static std::map<int, Bytes> made;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (const auto it = made.find(midi); it != made.end()) {
            return it->second;
        }
    }
    Bytes bytes = encodeWav16Mono(pluckedTone(pitchFrequency(midi, kTonesA4)), kToneSampleRate);
    const std::lock_guard<std::mutex> hold(lock);
    return made.emplace(midi, std::move(bytes)).first->second;  // or the one made meanwhile
}

}  // namespace

std::vector<std::string> writeDataFiles(const std::filesystem::path& dir,
                                        const tuning::OpenPitch& openPitch,
                                        const FileWritten& written) {
    std::vector<std::string> names = writeDataPictures(dir, openPitch, written);
    for (const std::string& name : writeTones(dir, openPitch, written)) {
        names.push_back(name);
    }
    Output out(dir, written);
    const std::string line = tuningFileText(openPitch);
    out.put(std::string(kTuningFileName), Bytes(line.begin(), line.end()));
    names.push_back(std::string(kTuningFileName));
    return names;
}

std::string tuningFileText(const tuning::OpenPitch& openPitch) {
    return formatPitches(openPitch) + "\n";
}

std::vector<std::string> writeDataPictures(const std::filesystem::path& dir,
                                           const tuning::OpenPitch& openPitch,
                                           const FileWritten& written) {
    Output out(dir, written);
    out.put("textura.bmp", encodeBmp4(fretboard()));
    out.put("t_europa.bmp", encodeBmp4(noteRuler(openPitch, 'H')));
    out.put("t_usa.bmp", encodeBmp4(noteRuler(openPitch, 'B')));
    return std::move(out).names();
}

std::vector<std::string> writeTones(const std::filesystem::path& dir,
                                    const tuning::OpenPitch& openPitch,
                                    const FileWritten& written) {
    // The synthesis takes most of a data folder's time; the strings' pitches
    // are made side by side, each on a thread of its own. The files come out
    // the same to the bit.
    std::map<int, std::future<const Bytes*>> tones;
    for (const int midi : std::set<int>(openPitch.begin(), openPitch.end())) {
        tones.emplace(midi, std::async(std::launch::async, [midi] { return &toneFile(midi); }));
    }
    std::map<int, const Bytes*> made;
    for (auto& [midi, tone] : tones) {
        made[midi] = tone.get();  // waits for every thread, also when one failed
    }
    Output out(dir, written);
    for (int s = 1; s <= 6; ++s) {
        out.put(std::to_string(s) + ".wav", *made.at(openPitch[static_cast<std::size_t>(s - 1)]));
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
