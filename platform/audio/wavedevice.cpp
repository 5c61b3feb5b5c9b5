/*
 * Plays a wave file on an SDL output device of its own through open, play, stop and close, each
 * taking one-shot notify and wait options. After checkWave passes the file, SDL decodes it, it is
 * resampled when a pitch ratio is set, and the samples reach the audio callback through Playback.
 * play sets pos and playing under the device lock. The callback copies from pos and at the end
 * records the play's id in endedId and wakes playEnded_, whose handler on the owner's event loop
 * emits the Successful notice. Other notices are queued through postNotice.
 */
#include "platform/audio/wavedevice.h"

#include <QMetaObject>
#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

#include "files/error.h"
#include "files/scopeguard.h"
#include "platform/audio/resample.h"
#include "platform/audio/sdlfunctions.h"
#include "platform/audio/wavecheck.h"
#include "platform/audio/wavefile.h"

namespace ladoris {

// What the audio callback reads: the prepared samples and atomics, nothing else.
struct WaveDevice::Playback {
    // data, size and silence are set before the device is opened and cleared only after it is
    // closed; pos is advanced by the callback and reset by play and freeSamples.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::uint8_t silence = 0;
    const WakeSignal* ended = nullptr;
    std::atomic<std::size_t> pos{0};
    std::atomic<bool> playing{false};
    // playId is the latest play's id; endedId is the id of the play whose samples ran out,
    // compared with noticePlayId_ to choose Successful.
    std::atomic<std::uint64_t> playId{0};
    std::atomic<std::uint64_t> endedId{0};
};

WaveDevice::WaveDevice(QObject* parent) : QObject(parent), pb_(std::make_unique<Playback>()) {}

WaveDevice::WaveDevice(SdlLibrary& library, QObject* parent)
    : QObject(parent), library_(&library), pb_(std::make_unique<Playback>()) {}

WaveDevice::~WaveDevice() {
    if (isOpen()) {
        closeDevice();
    }
    if (sdlStarted_) {
        sdl().endAudio();
    }
}

SdlLibrary& WaveDevice::sdl() {
    return library_ != nullptr ? *library_ : SdlLibrary::system();
}

int WaveDevice::bufferFrames(int rate) {
    // The power of two nearest below 6 ms of sound, from 64 to 4096 frames.
    const int wanted = std::clamp(rate / 166, 64, 4096);
    int frames = 64;
    while (frames * 2 <= wanted) {
        frames *= 2;
    }
    return frames;
}

void WaveDevice::setFileName(const char* name) {
    fileName_ = name != nullptr ? name : "";
}

WaveDevice::Options WaveDevice::takeOptions(bool defaultNotify, bool defaultWait) {
    // Each command's notify and wait apply to it alone and are then cleared; the defaults differ,
    // with play notifying and not waiting, the others waiting.
    Options o{notify_.value_or(defaultNotify), wait_.value_or(defaultWait)};
    notify_.reset();
    wait_.reset();
    return o;
}

void WaveDevice::requireOpen() const {
    if (!isOpen()) {
        throw Error("No MCI device open");
    }
}

std::uint32_t WaveDevice::position() const {
    return static_cast<std::uint32_t>(pb_->pos.load() / frameBytes_);
}

std::uint32_t WaveDevice::length() {
    if (isOpen()) {
        // May decode the file and open the device, and so may raise.
        prepareOutput();
    }
    return static_cast<std::uint32_t>(sampleBytes_ / frameBytes_);
}

bool WaveDevice::isPlaying() const {
    return pb_->playing.load();
}

void WaveDevice::open() {
    Options o = takeOptions(false, true);
    if (isOpen()) {
        // The close takes up the options; the open itself runs at its defaults.
        closeDevice();
        if (o.notify) {
            postNotice(Successful);
        }
        o = Options{false, true};
    }

    makeWakeSignal();
    openWaveFile(pendingFile_, fileName_);
    pendingName_ = fileName_;
    // When waiting, the file is decoded and the device opened now; otherwise this happens at the
    // first play or length().
    if (o.wait) {
        makeOutput(readWaveFile(pendingFile_, pendingName_), pendingName_);
    } else {
        // The file is the device's now; it is read when the output is needed.
        open_ = true;
    }
    if (o.notify) {
        postNotice(Successful);
    }
}

void WaveDevice::makeWakeSignal() {
    if (playEnded_ == nullptr) {
        // Without it no play would ever be known to have ended.
        playEnded_ = std::make_unique<WakeSignal>([this] { onPlaybackEnded(); },
                                                  "Cannot open the audio device: ");
        pb_->ended = playEnded_.get();
    }
}

void WaveDevice::prepareOutput() {
    if (device_) {
        return;
    }
    // A failure here leaves no device open.
    open_ = false;
    // makeOutput sets open_ again once the device is open.
    makeOutput(readWaveFile(pendingFile_, pendingName_), pendingName_);
}

void WaveDevice::makeOutput(std::string bytes, const std::string& name) {
    // Refused before SDL reserves or decodes anything.
    const WaveCheck check = checkWave(bytes);
    if (!check.refusal.empty()) {
        throw Error(waveFileError(name, check.refusal));
    }
    const SdlLibrary::Functions& a = sdl().functions();
    if (!sdlStarted_) {
        // SDL's audio is started once per device object and ended in the destructor, not at each
        // close.
        sdl().startAudio();
        sdlStarted_ = true;
    }

    a.ClearError();
    SDL_RWops* rw = a.RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        throw Error(sdlErrorText(a));
    }
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close rw itself, whether or not the load succeeds.
    const bool loaded = a.LoadWAV_RW(rw, 1, &spec, &buf, &len) != nullptr;
    std::string().swap(bytes);  // the file's bytes are not needed any more
    if (!loaded) {
        throw Error(sdlErrorText(a));
    }
    samples_ = WaveSamples(buf, FreeWave{&sdl()});
    // 16-bit stereo gives 2 * 2 = 4 bytes per frame; sampleBytes_ then drops a trailing partial
    // frame, so 1001 bytes become 1000.
    const std::size_t frame =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    frameBytes_ = frame > 0 ? frame : 1;
    sampleBytes_ = len - len % frameBytes_;
    if (len > WaveLimits::kMaxDecodedBytes || spec.freq < static_cast<int>(WaveLimits::kMinRate) ||
        spec.freq > static_cast<int>(WaveLimits::kMaxRate)) {
        // The header check and the decoder disagree: refuse all the same.
        freeSamples();
        throw Error(waveFileError(name, "not a tone this player takes"));
    }
    if (pitchRatio_ != 1.0) {
        resample(spec.format, spec.channels, name);
    }

    spec.samples = static_cast<Uint16>(bufferFrames(spec.freq));
    spec.callback = &WaveDevice::audioCallback;
    // userdata is the Playback, made in the constructor and kept until after the destructor has
    // closed the device.
    spec.userdata = pb_.get();
    // resample frees the decoded samples, so the prepared ones are in one or the other.
    pb_->data = samples_ != nullptr ? samples_.get() : resampled_.data();
    pb_->size = sampleBytes_;
    pb_->pos.store(0);
    pb_->playing.store(false);
    SDL_AudioSpec obtained{};
    a.ClearError();
    const SDL_AudioDeviceID dev = a.OpenAudioDevice(nullptr, 0, &spec, &obtained, 0);
    if (dev == 0) {
        freeSamples();
        throw Error(sdlErrorText(a));
    }
    // SDL gives the silence value for the format, used to fill whatever the callback does not
    // copy.
    pb_->silence = obtained.silence;
    device_ = AudioDevice(DeviceId(dev), CloseDevice{&sdl()});
    open_ = true;
    // Unpaused at once; until a play, the callback outputs silence.
    a.PauseAudioDevice(dev, 0);
}

void WaveDevice::setPitchRatio(double ratio) {
    // Takes effect when the output is next made; samples already prepared keep their pitch.
    pitchRatio_ = std::clamp(ratio, kMinPitchRatio, kMaxPitchRatio);
}

void WaveDevice::resample(int format, int channels, const std::string& name) {
    SampleType type;
    switch (format) {
        case AUDIO_U8:
            type = SampleType::U8;
            break;
        case AUDIO_S16SYS:
            type = SampleType::S16;
            break;
        case AUDIO_S32SYS:
            type = SampleType::S32;
            break;
        case AUDIO_F32SYS:
            type = SampleType::F32;
            break;
        default:
            // Any other decoded format is refused, with the decoded samples freed first.
            freeSamples();
            throw Error(waveFileError(name, "not a tone this player can play at another pitch"));
    }
    // At the peak the decoded tone and the one made over, no third copy.
    std::vector<std::uint8_t> out =
        resampleTone(samples_.get(), sampleBytes_, type, channels, pitchRatio_);
    // freeSamples empties resampled_ too, so the new samples are moved in after it, and
    // sampleBytes_ is set from them.
    freeSamples();
    resampled_ = std::move(out);
    sampleBytes_ = resampled_.size();
}

void WaveDevice::freeSamples() {
    pb_->data = nullptr;
    pb_->size = 0;
    pb_->pos.store(0);
    samples_.reset();
    std::vector<std::uint8_t>().swap(resampled_);
    sampleBytes_ = 0;
}

void WaveDevice::play() {
    requireOpen();
    const Options o = takeOptions(true, false);
    prepareOutput();
    // The previous play, if it still owes a notice, is cut short by this one;
    // while a notice is being delivered, a play that asks for one takes it over.
    if (o.notify && delivering_ > 0) {
        noticePlayId_ = 0;
    } else {
        // settlePlayNotice reports Successful instead when the earlier play had already ended.
        settlePlayNotice(o.notify ? Superseded : Aborted);
    }
    const std::uint64_t id = ++lastPlayId_;
    const SdlLibrary::Functions& a = sdl().functions();
    const SDL_AudioDeviceID device = device_.get().value();
    // Under the lock, the callback sees pos, playId and playing change together.
    a.LockAudioDevice(device);
    if (pb_->pos.load() >= pb_->size) {
        pb_->pos.store(0);  // from the end: seek to the start first
    }
    pb_->playId.store(id);
    pb_->playing.store(true);
    a.UnlockAudioDevice(device);
    if (o.notify) {
        noticePlayId_ = id;
    }
    if (o.wait) {
        // The owner's event loop is blocked meanwhile, so the end is found by polling every
        // millisecond.
        while (pb_->playing.load() && pb_->playId.load() == id) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (o.notify) {
            settlePlayNotice(Aborted);
        }
    }
}

void WaveDevice::stop() {
    requireOpen();
    const Options o = takeOptions(false, true);
    if (!device_) {
        // No output yet, so nothing sounds.
    } else if (o.wait) {
        // Once the lock is held, the callback is not running, and it will not
        // play again.
        sdl().functions().LockAudioDevice(device_.get().value());
        pb_->playing.store(false);
        sdl().functions().UnlockAudioDevice(device_.get().value());
    } else {
        // The callback may still finish the buffer it is in.
        pb_->playing.store(false);
    }
    // pos is kept, so a later play resumes where this stop left off.
    settlePlayNotice(Aborted);
    if (o.notify) {
        postNotice(Successful);
    }
}

void WaveDevice::close() {
    if (!isOpen()) {
        return;
    }
    const Options o = takeOptions(false, true);
    closeDevice();
    if (o.notify) {
        postNotice(Successful);
    }
}

void WaveDevice::closeDevice() {
    pb_->playing.store(false);
    settlePlayNotice(Aborted);
    // The device closes before freeSamples, since the callback reads pb_->data until then.
    device_.reset();  // returns once the audio thread has ended, within one buffer
    open_ = false;
    pendingFile_.close();
    freeSamples();
    frameBytes_ = 1;
}

void WaveDevice::settlePlayNotice(int kind) {
    if (noticePlayId_ == 0) {
        return;
    }
    const int k = pb_->endedId.load() == noticePlayId_ ? Successful : kind;
    noticePlayId_ = 0;
    postNotice(k);
}

void WaveDevice::postNotice(int kind) {
    QMetaObject::invokeMethod(
        this, [this, kind] { deliverNotice(kind); }, Qt::QueuedConnection);
}

void WaveDevice::deliverNotice(int kind) {
    ++delivering_;
    const ScopeExit delivered([this] { --delivering_; });
    emit notify(kind);
}

void WaveDevice::onPlaybackEnded() {
    // A wake for a play whose notice was already settled or superseded does nothing.
    if (noticePlayId_ != 0 && pb_->endedId.load() == noticePlayId_) {
        noticePlayId_ = 0;
        deliverNotice(Successful);
    }
}

void WaveDevice::audioCallback(void* userdata, std::uint8_t* stream, int len) {
    auto* pb = static_cast<Playback*>(userdata);
    std::size_t left = len > 0 ? static_cast<std::size_t>(len) : 0;
    if (pb->playing.load(std::memory_order_acquire)) {
        std::size_t pos = pb->pos.load(std::memory_order_relaxed);
        // With size 1000, pos 900 and len 256, take is 100, and the other 156 bytes are filled
        // with silence below.
        const std::size_t take = pos < pb->size ? std::min(left, pb->size - pos) : 0;
        if (take > 0) {
            std::memcpy(stream, pb->data + pos, take);
            stream += take;
            left -= take;
            pos += take;
            pb->pos.store(pos, std::memory_order_relaxed);
        }
        // playing is cleared here, so the end is recorded and woken once per play.
        if (pos >= pb->size) {
            pb->playing.store(false, std::memory_order_relaxed);
            pb->endedId.store(pb->playId.load(std::memory_order_relaxed),
                              std::memory_order_release);
            pb->ended->wake();
        }
    }
    if (left > 0) {
        std::memset(stream, pb->silence, left);
    }
}

}  // namespace ladoris
