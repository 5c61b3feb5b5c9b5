#include "platform/audio/capturedevice.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/error.h"
#include "platform/audio/sdlfunctions.h"

namespace ladoris {

namespace {

std::string inputError(const std::string& why) {
    return "Cannot open the audio input: " + why;
}

}  // namespace

CaptureDevice::CaptureDevice(QObject* parent) : QObject(parent) {}

CaptureDevice::CaptureDevice(SdlLibrary& library, QObject* parent)
    : QObject(parent), library_(&library) {}

CaptureDevice::~CaptureDevice() {
    stop();
    delete wakeNotifier_;
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

SdlLibrary& CaptureDevice::sdl() {
    return library_ != nullptr ? *library_ : SdlLibrary::system();
}

void CaptureDevice::makeWakeSignal() {
    if (wakeFd_ >= 0) {
        return;
    }
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) {
        throw Error(inputError(std::strerror(errno)));
    }
    wakeFd_ = fd;
    wakeNotifier_ = new QSocketNotifier(wakeFd_, QSocketNotifier::Read, this);
    connect(wakeNotifier_, &QSocketNotifier::activated, this, [this] {
        std::uint64_t count = 0;
        while (::read(wakeFd_, &count, sizeof count) > 0) {
        }
        if (isRunning()) {
            emit samplesArrived();
        }
    });
}

void CaptureDevice::start(int rate) {
    stop();
    sdl().functions();  // the library's own text when it cannot be had
    makeWakeSignal();
    if (ring_ == nullptr) {
        ring_ = std::make_unique<float[]>(kRingFrames);
    }
    written_.store(0);
    read_.store(0);
    dropped_.store(0);
    SDL_AudioSpec spec{};
    spec.freq = rate;
    spec.format = AUDIO_F32SYS;
    spec.channels = 1;
    spec.samples = kBufferFrames;
    spec.callback = &CaptureDevice::audioCallback;
    spec.userdata = this;
    try {
        device_ = openDefaultDevice(sdl(), true, spec);
    } catch (const Error& e) {
        throw Error(inputError(e.what()));
    }
}

void CaptureDevice::stop() {
    if (device_ != 0) {
        closeDefaultDevice(sdl(), device_);
        device_ = 0;
    }
}

std::size_t CaptureDevice::take(std::vector<float>& out) {
    if (device_ != 0 && sdl().functions().GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        stop();
        throw Error("The audio input has stopped");
    }
    const std::uint64_t from = read_.load(std::memory_order_relaxed);
    const std::uint64_t to = written_.load(std::memory_order_acquire);
    const auto n = static_cast<std::size_t>(to - from);
    const std::size_t at = static_cast<std::size_t>(from % kRingFrames);
    const std::size_t first = std::min(n, kRingFrames - at);
    out.insert(out.end(), ring_.get() + at, ring_.get() + at + first);
    out.insert(out.end(), ring_.get(), ring_.get() + (n - first));
    read_.store(to, std::memory_order_release);
    return n;
}

std::uint64_t CaptureDevice::framesArrived() const {
    return written_.load() + dropped_.load();
}

std::uint64_t CaptureDevice::framesDropped() const {
    return dropped_.load();
}

void CaptureDevice::audioCallback(void* self, std::uint8_t* stream, int len) {
    auto* d = static_cast<CaptureDevice*>(self);
    const auto* samples = reinterpret_cast<const float*>(stream);
    const std::size_t frames = len > 0 ? static_cast<std::size_t>(len) / sizeof(float) : 0;
    const std::uint64_t w = d->written_.load(std::memory_order_relaxed);
    const std::uint64_t r = d->read_.load(std::memory_order_acquire);
    const std::size_t room = kRingFrames - static_cast<std::size_t>(w - r);
    const std::size_t n = std::min(frames, room);
    const std::size_t at = static_cast<std::size_t>(w % kRingFrames);
    const std::size_t first = std::min(n, kRingFrames - at);
    std::memcpy(d->ring_.get() + at, samples, first * sizeof(float));
    std::memcpy(d->ring_.get(), samples + first, (n - first) * sizeof(float));
    d->written_.store(w + n, std::memory_order_release);
    if (n < frames) {
        d->dropped_.fetch_add(frames - n, std::memory_order_relaxed);
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(d->wakeFd_, &one, sizeof one);
}

}  // namespace ladoris
