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

#include "platform/core/error.h"
#include "platform/core/filelookup.h"
#include "platform/core/textfile.h"

namespace ladoris {

namespace {

// SDL is loaded when the first tone is about to sound, not with the program:
// it brings some thirty libraries of its own, which a session that never
// plays a tone does without. The headers give the functions' types.
struct SdlAudio {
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

constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

template <typename F>
void bind(void* lib, F& fn, const char* name) {
    fn = reinterpret_cast<F>(::dlsym(lib, name));
    if (fn == nullptr) {
        throw Error(std::string("Cannot use the audio library ") + kSdlLibrary + ": no " + name);
    }
}

SdlAudio loadSdl() {
    // Kept loaded to the end: SDL's threads and handlers live in it.
    void* lib = ::dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        const char* why = ::dlerror();
        throw Error(std::string("Cannot load the audio library ") + kSdlLibrary +
                    (why != nullptr ? std::string(": ") + why : std::string()));
    }
    SdlAudio a{};
    bind(lib, a.GetError, "SDL_GetError");
    bind(lib, a.ClearError, "SDL_ClearError");
    bind(lib, a.SetHint, "SDL_SetHint");
    bind(lib, a.AudioInit, "SDL_AudioInit");
    bind(lib, a.AudioQuit, "SDL_AudioQuit");
    bind(lib, a.RWFromConstMem, "SDL_RWFromConstMem");
    bind(lib, a.LoadWAV_RW, "SDL_LoadWAV_RW");
    bind(lib, a.FreeWAV, "SDL_FreeWAV");
    bind(lib, a.OpenAudioDevice, "SDL_OpenAudioDevice");
    bind(lib, a.PauseAudioDevice, "SDL_PauseAudioDevice");
    bind(lib, a.LockAudioDevice, "SDL_LockAudioDevice");
    bind(lib, a.UnlockAudioDevice, "SDL_UnlockAudioDevice");
    bind(lib, a.CloseAudioDevice, "SDL_CloseAudioDevice");
    return a;
}

// The loaded functions; a failed load raises its text and is tried again next time.
const SdlAudio& sdl() {
    static const SdlAudio api = loadSdl();
    return api;
}

// SDL's text for the failure that has just happened.
std::string sdlErrorText() {
    const char* text = sdl().GetError();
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

// Devices that use SDL's audio driver. The driver is started by the first and
// ended with the last; only the audio part of SDL is started, so SDL's event
// subsystem, and with it SDL's signal handling, never comes into play.
int g_audioUsers = 0;

void startAudio() {
    const SdlAudio& a = sdl();
    if (g_audioUsers == 0) {
        // The program keeps its own signal handling: Ctrl+C and SIGTERM end it.
        a.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        a.ClearError();
        if (a.AudioInit(nullptr) != 0) {
            throw Error(sdlErrorText());
        }
    }
    ++g_audioUsers;
}

void endAudio() {
    if (--g_audioUsers == 0) {
        sdl().AudioQuit();
    }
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

WaveDevice::WaveDevice(QObject* parent) : QObject(parent), pb_(std::make_unique<Playback>()) {
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    pb_->wakeFd = wakeFd_;
    if (wakeFd_ >= 0) {
        wakeNotifier_ = new QSocketNotifier(wakeFd_, QSocketNotifier::Read, this);
        connect(wakeNotifier_, &QSocketNotifier::activated, this, [this] {
            std::uint64_t count = 0;
            while (::read(wakeFd_, &count, sizeof count) > 0) {
            }
            onPlaybackEnded();
        });
    }
}

WaveDevice::~WaveDevice() {
    if (isOpen()) {
        closeDevice();
    }
    if (sdlStarted_) {
        endAudio();
    }
    delete wakeNotifier_;
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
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
    return static_cast<std::uint32_t>(samples_.size() / frameBytes_);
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

    const int fd = openWaveFile(fileName_);
    if (o.wait) {
        makeOutput(readWaveFile(fd, fileName_));
    } else {
        // The file is the device's now; it is read when the output is needed.
        pending_ = PendingFile{fd, fileName_};
        open_ = true;
    }
    if (o.notify) {
        postNotice(Successful);
    }
}

void WaveDevice::prepareOutput() {
    if (device_ != 0) {
        return;
    }
    // A failure here leaves no device open.
    open_ = false;
    const PendingFile file = std::exchange(pending_, PendingFile{});
    makeOutput(readWaveFile(file.fd, file.name));
}

void WaveDevice::makeOutput(const std::string& bytes) {
    if (!sdlStarted_) {
        startAudio();
        sdlStarted_ = true;
    }
    const SdlAudio& a = sdl();

    a.ClearError();
    SDL_RWops* rw = a.RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        throw Error(sdlErrorText());
    }
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (a.LoadWAV_RW(rw, 1, &spec, &buf, &len) == nullptr) {
        throw Error(sdlErrorText());
    }
    const std::size_t frame =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    samples_.assign(buf, buf + len);
    a.FreeWAV(buf);
    frameBytes_ = frame > 0 ? frame : 1;
    samples_.resize(samples_.size() - samples_.size() % frameBytes_);

    spec.samples = kBufferFrames;
    spec.callback = &WaveDevice::audioCallback;
    spec.userdata = pb_.get();
    pb_->data = samples_.data();
    pb_->size = samples_.size();
    pb_->pos.store(0);
    pb_->playing.store(false);
    SDL_AudioSpec obtained{};
    a.ClearError();
    const SDL_AudioDeviceID dev = a.OpenAudioDevice(nullptr, 0, &spec, &obtained, 0);
    if (dev == 0) {
        samples_.clear();
        frameBytes_ = 1;
        pb_->data = nullptr;
        pb_->size = 0;
        throw Error(sdlErrorText());
    }
    pb_->silence = obtained.silence;
    device_ = dev;
    open_ = true;
    a.PauseAudioDevice(device_, 0);
}

void WaveDevice::play() {
    requireOpen();
    const Options o = takeOptions(true, false);
    prepareOutput();
    // The previous play, if it still owes a notice, is cut short by this one.
    settlePlayNotice(o.notify ? Superseded : Aborted);
    const std::uint64_t id = ++lastPlayId_;
    const SdlAudio& a = sdl();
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
        sdl().LockAudioDevice(device_);
        pb_->playing.store(false);
        sdl().UnlockAudioDevice(device_);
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
        sdl().CloseAudioDevice(device_);  // returns once the audio thread has ended
    }
    device_ = 0;
    open_ = false;
    if (pending_.fd >= 0) {
        ::close(pending_.fd);
    }
    pending_ = PendingFile{};
    pb_->data = nullptr;
    pb_->size = 0;
    pb_->pos.store(0);
    samples_.clear();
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
        this, [this, kind] { emit notify(kind); }, Qt::QueuedConnection);
}

void WaveDevice::onPlaybackEnded() {
    if (noticePlayId_ != 0 && pb_->endedId.load() == noticePlayId_) {
        noticePlayId_ = 0;
        emit notify(Successful);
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
