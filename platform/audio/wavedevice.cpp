#include "platform/audio/wavedevice.h"

#include <SDL.h>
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

#include "platform/core/error.h"
#include "platform/core/filelookup.h"
#include "platform/core/textfile.h"

namespace ladoris {

namespace {

// SDL's text for the failure that has just happened.
std::string sdlErrorText() {
    const char* text = SDL_GetError();
    if (text == nullptr || *text == '\0') {
        return "Unknown error code";
    }
    return text;
}

// The whole content of the regular file `path`, at most WaveDevice::kMaxFileBytes.
// The open does not block, so a FIFO or device bearing the name is refused
// instead of hanging the caller.
std::string readWaveFile(const std::string& bareName) {
    const std::filesystem::path path = resolveFileName(bareName);
    const std::string prefix = "Cannot open wave file \"" + bareName + "\": ";
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        throw Error(prefix + ioErrorMessage(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        throw Error(prefix + "not a regular file");
    }
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > WaveDevice::kMaxFileBytes) {
        throw Error(prefix + "larger than " +
                    std::to_string(WaveDevice::kMaxFileBytes / (1024 * 1024)) + " MiB");
    }
    std::string bytes;
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            throw Error(prefix + ioErrorMessage(errno));
        }
        if (n == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(n) > WaveDevice::kMaxFileBytes) {
            throw Error(prefix + "larger than " +
                        std::to_string(WaveDevice::kMaxFileBytes / (1024 * 1024)) + " MiB");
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
    if (g_audioUsers == 0) {
        // The program keeps its own signal handling: Ctrl+C and SIGTERM end it.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_ClearError();
        if (SDL_AudioInit(nullptr) != 0) {
            throw Error(sdlErrorText());
        }
    }
    ++g_audioUsers;
}

void endAudio() {
    if (--g_audioUsers == 0) {
        SDL_AudioQuit();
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

std::uint32_t WaveDevice::length() const {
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

    if (!sdlStarted_) {
        startAudio();
        sdlStarted_ = true;
    }

    const std::string bytes = readWaveFile(fileName_);

    SDL_ClearError();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        throw Error(sdlErrorText());
    }
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len) == nullptr) {
        throw Error(sdlErrorText());
    }
    const std::size_t frame =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    samples_.assign(buf, buf + len);
    SDL_FreeWAV(buf);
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
    SDL_ClearError();
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &spec, &obtained, 0);
    if (dev == 0) {
        samples_.clear();
        pb_->data = nullptr;
        pb_->size = 0;
        throw Error(sdlErrorText());
    }
    pb_->silence = obtained.silence;
    device_ = dev;
    SDL_PauseAudioDevice(device_, 0);
    if (o.notify) {
        postNotice(Successful);
    }
}

void WaveDevice::play() {
    requireOpen();
    const Options o = takeOptions(true, false);
    // The previous play, if it still owes a notice, is cut short by this one.
    settlePlayNotice(o.notify ? Superseded : Aborted);
    const std::uint64_t id = ++lastPlayId_;
    SDL_LockAudioDevice(device_);
    if (pb_->pos.load() >= pb_->size) {
        pb_->pos.store(0);  // from the end: seek to the start first
    }
    pb_->playId.store(id);
    pb_->playing.store(true);
    SDL_UnlockAudioDevice(device_);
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
    if (o.wait) {
        // Once the lock is held, the callback is not running, and it will not
        // play again.
        SDL_LockAudioDevice(device_);
        pb_->playing.store(false);
        SDL_UnlockAudioDevice(device_);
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
    SDL_CloseAudioDevice(device_);  // returns once the audio thread has ended
    device_ = 0;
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
