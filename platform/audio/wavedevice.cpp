#include "platform/audio/wavedevice.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMetaObject>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/audio/wavecheck.h"
#include "platform/core/error.h"
#include "platform/core/filelookup.h"
#include "platform/core/textfile.h"

namespace ladoris {

// SDL is loaded when the first tone is about to sound, not with the program:
// it brings some thirty libraries of its own, which a session that never
// plays a tone does without. The headers give the functions' types.
struct SdlLibrary::Functions {
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_ClearError) ClearError;
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_AudioInit) AudioInit;
    decltype(&SDL_AudioQuit) AudioQuit;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
};

namespace {

// Resolves `name` into `fn`; the first name that cannot be found goes into `missing`.
template <typename F>
void bind(void* lib, F& fn, const char* name, std::string& missing) {
    fn = reinterpret_cast<F>(::dlsym(lib, name));
    if (fn == nullptr && missing.empty()) {
        missing = name;
    }
}

}  // namespace

SdlLibrary::SdlLibrary(const char* soname) {
    void* lib = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        const char* why = ::dlerror();
        error_ = std::string("Cannot load the audio library ") + soname +
                 (why != nullptr ? std::string(": ") + why : std::string());
        return;
    }
    auto fn = std::make_unique<Functions>();
    std::string missing;
    bind(lib, fn->GetError, "SDL_GetError", missing);
    bind(lib, fn->ClearError, "SDL_ClearError", missing);
    bind(lib, fn->SetHint, "SDL_SetHint", missing);
    bind(lib, fn->AudioInit, "SDL_AudioInit", missing);
    bind(lib, fn->AudioQuit, "SDL_AudioQuit", missing);
    bind(lib, fn->RWFromConstMem, "SDL_RWFromConstMem", missing);
    bind(lib, fn->LoadWAV_RW, "SDL_LoadWAV_RW", missing);
    bind(lib, fn->FreeWAV, "SDL_FreeWAV", missing);
    bind(lib, fn->OpenAudioDevice, "SDL_OpenAudioDevice", missing);
    bind(lib, fn->PauseAudioDevice, "SDL_PauseAudioDevice", missing);
    bind(lib, fn->LockAudioDevice, "SDL_LockAudioDevice", missing);
    bind(lib, fn->UnlockAudioDevice, "SDL_UnlockAudioDevice", missing);
    bind(lib, fn->CloseAudioDevice, "SDL_CloseAudioDevice", missing);
    if (!missing.empty()) {
        ::dlclose(lib);
        error_ = std::string("Cannot use the audio library ") + soname + ": no " + missing;
        return;
    }
    // A library in use stays loaded to the end: SDL's threads and handlers
    // live in it.
    fn_ = std::move(fn);
}

SdlLibrary::~SdlLibrary() = default;

SdlLibrary& SdlLibrary::system() {
    static SdlLibrary library("libSDL2-2.0.so.0");
    return library;
}

const SdlLibrary::Functions& SdlLibrary::functions() const {
    if (fn_ == nullptr) {
        throw Error(error_);
    }
    return *fn_;
}

// Devices that use SDL's audio driver. The driver is started by the first and
// ended with the last; only the audio part of SDL is started, so SDL's event
// subsystem, and with it SDL's signal handling, never comes into play.
void SdlLibrary::startAudio() {
    const Functions& a = functions();
    if (audioUsers_ == 0) {
        // The program keeps its own signal handling: Ctrl+C and SIGTERM end it.
        a.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        a.ClearError();
        if (a.AudioInit(nullptr) != 0) {
            const char* text = a.GetError();
            throw Error(text != nullptr && *text != '\0' ? text : "Unknown error code");
        }
    }
    ++audioUsers_;
}

void SdlLibrary::endAudio() {
    if (--audioUsers_ == 0) {
        functions().AudioQuit();
    }
}

namespace {

// SDL's text for the failure that has just happened.
std::string sdlErrorText(const SdlLibrary::Functions& a) {
    const char* text = a.GetError();
    if (text == nullptr || *text == '\0') {
        return "Unknown error code";
    }
    return text;
}

std::string waveFileError(const std::string& bareName, const std::string& why) {
    return "Cannot open wave file \"" + bareName + "\": " + why;
}

std::string tooLarge() {
    return "larger than " + std::to_string(WaveDevice::kMaxFileBytes / (1024 * 1024)) + " MiB";
}

// Opens the regular file that the bare name stands for, of at most
// WaveDevice::kMaxFileBytes. The open does not block, so a FIFO or device
// bearing the name is refused instead of hanging the caller.
int openWaveFile(const std::string& bareName) {
    const std::filesystem::path path = resolveFileName(bareName);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        throw Error(waveFileError(bareName, ioErrorMessage(errno)));
    }
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > WaveDevice::kMaxFileBytes) {
        why = tooLarge();
    }
    if (!why.empty()) {
        ::close(fd);
        throw Error(waveFileError(bareName, why));
    }
    return fd;
}

// The whole content of the file open on `fd`, from its start, at most
// WaveDevice::kMaxFileBytes (the file may have grown since it was opened).
// Closes `fd`.
std::string readWaveFile(int fd, const std::string& bareName) {
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        bytes.reserve(std::min(static_cast<std::size_t>(st.st_size), WaveDevice::kMaxFileBytes));
    }
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(bytes.size()));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            throw Error(waveFileError(bareName, ioErrorMessage(errno)));
        }
        if (n == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > WaveDevice::kMaxFileBytes) {
            throw Error(waveFileError(bareName, tooLarge()));
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace

// What the audio callback reads: the prepared samples and atomics, nothing else.
struct WaveDevice::Playback {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::uint8_t silence = 0;
    int wakeFd = -1;
    std::atomic<std::size_t> pos{0};
    std::atomic<bool> playing{false};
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
    delete wakeNotifier_;
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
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
    const int fd = openWaveFile(fileName_);
    if (o.wait) {
        makeOutput(readWaveFile(fd, fileName_), fileName_);
    } else {
        // The file is the device's now; it is read when the output is needed.
        pending_ = PendingFile{fd, fileName_};
        open_ = true;
    }
    if (o.notify) {
        postNotice(Successful);
    }
}

void WaveDevice::makeWakeSignal() {
    if (wakeFd_ >= 0) {
        return;
    }
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) {
        // Without it no play would ever be known to have ended.
        throw Error(std::string("Cannot open the audio device: ") + std::strerror(errno));
    }
    wakeFd_ = fd;
    pb_->wakeFd = fd;
    wakeNotifier_ = new QSocketNotifier(wakeFd_, QSocketNotifier::Read, this);
    connect(wakeNotifier_, &QSocketNotifier::activated, this, [this] {
        std::uint64_t count = 0;
        while (::read(wakeFd_, &count, sizeof count) > 0) {
        }
        onPlaybackEnded();
    });
}

void WaveDevice::prepareOutput() {
    if (device_ != 0) {
        return;
    }
    // A failure here leaves no device open.
    open_ = false;
    const PendingFile file = std::exchange(pending_, PendingFile{});
    makeOutput(readWaveFile(file.fd, file.name), file.name);
}

void WaveDevice::makeOutput(std::string bytes, const std::string& name) {
    // Refused before SDL reserves or decodes anything.
    const WaveCheck check = checkWave(bytes);
    if (!check.refusal.empty()) {
        throw Error(waveFileError(name, check.refusal));
    }
    const SdlLibrary::Functions& a = sdl().functions();
    if (!sdlStarted_) {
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
    const bool loaded = a.LoadWAV_RW(rw, 1, &spec, &buf, &len) != nullptr;
    std::string().swap(bytes);  // the file's bytes are not needed any more
    if (!loaded) {
        throw Error(sdlErrorText(a));
    }
    samples_ = buf;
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

    spec.samples = static_cast<Uint16>(bufferFrames(spec.freq));
    spec.callback = &WaveDevice::audioCallback;
    spec.userdata = pb_.get();
    pb_->data = samples_;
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
    pb_->silence = obtained.silence;
    device_ = dev;
    open_ = true;
    a.PauseAudioDevice(device_, 0);
}

void WaveDevice::freeSamples() {
    pb_->data = nullptr;
    pb_->size = 0;
    pb_->pos.store(0);
    if (samples_ != nullptr) {
        sdl().functions().FreeWAV(samples_);
    }
    samples_ = nullptr;
    sampleBytes_ = 0;
    frameBytes_ = 1;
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
        settlePlayNotice(o.notify ? Superseded : Aborted);
    }
    const std::uint64_t id = ++lastPlayId_;
    const SdlLibrary::Functions& a = sdl().functions();
    a.LockAudioDevice(device_);
    if (pb_->pos.load() >= pb_->size) {
        pb_->pos.store(0);  // from the end: seek to the start first
    }
    pb_->playId.store(id);
    pb_->playing.store(true);
    a.UnlockAudioDevice(device_);
    if (o.notify) {
        noticePlayId_ = id;
    }
    if (o.wait) {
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
    if (device_ == 0) {
        // No output yet, so nothing sounds.
    } else if (o.wait) {
        // Once the lock is held, the callback is not running, and it will not
        // play again.
        sdl().functions().LockAudioDevice(device_);
        pb_->playing.store(false);
        sdl().functions().UnlockAudioDevice(device_);
    } else {
        pb_->playing.store(false);
    }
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
    if (device_ != 0) {
        // Returns once the audio thread has ended, within one buffer.
        sdl().functions().CloseAudioDevice(device_);
    }
    device_ = 0;
    open_ = false;
    if (pending_.fd >= 0) {
        ::close(pending_.fd);
    }
    pending_ = PendingFile{};
    freeSamples();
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
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{delivering_};
    emit notify(kind);
}

void WaveDevice::onPlaybackEnded() {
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
        const std::size_t take = pos < pb->size ? std::min(left, pb->size - pos) : 0;
        if (take > 0) {
            std::memcpy(stream, pb->data + pos, take);
            stream += take;
            left -= take;
            pos += take;
            pb->pos.store(pos, std::memory_order_relaxed);
        }
        if (pos >= pb->size) {
            pb->playing.store(false, std::memory_order_relaxed);
            pb->endedId.store(pb->playId.load(std::memory_order_relaxed),
                              std::memory_order_release);
            const std::uint64_t one = 1;
            [[maybe_unused]] ssize_t r = ::write(pb->wakeFd, &one, sizeof one);
        }
    }
    if (left > 0) {
        std::memset(stream, pb->silence, left);
    }
}

}  // namespace ladoris
