#include "platform/audio/capturedevice.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "files/error.h"
#include "platform/audio/sdlfunctions.h"

namespace ladoris {

struct CaptureDevice::Input {
    const WakeSignal* wake = nullptr;
    std::unique_ptr<float[]> ring = std::make_unique<float[]>(kRingFrames);
    // The audio thread writes and moves `written` on, the owner's thread reads
    // and moves `read` on; each index only grows.
    std::atomic<std::uint64_t> written{0};
    std::atomic<std::uint64_t> read{0};
    std::atomic<std::uint64_t> dropped{0};
    // Cleared by stop() under the device's lock: the callback then touches
    // nothing more.
    std::atomic<bool> running{true};
};

namespace {

std::string inputError(const std::string& why) {
    return "Cannot open the audio input: " + why;
}

// Closes `device` with `close` on a thread of its own and waits at most
// `patience` for it. Whether it closed in time; if not, the thread goes on
// waiting alone, keeping `keep` (what the device's callback reads) until the
// device has closed.
bool closeWithin(decltype(&SDL_CloseAudioDevice) close, SDL_AudioDeviceID device,
                 std::shared_ptr<const void> keep, std::chrono::milliseconds patience) {
    struct Closing {
        std::mutex mutex;
        std::condition_variable done;
        bool closed = false;
    };
    auto closing = std::make_shared<Closing>();
    try {
        std::thread([close, device, keep = std::move(keep), closing] {
            close(device);
            const std::lock_guard lock(closing->mutex);
            closing->closed = true;
            closing->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        close(device);  // no thread to be had: this one waits
        return true;
    }
    std::unique_lock lock(closing->mutex);
    return closing->done.wait_for(lock, patience, [&] { return closing->closed; });
}

}  // namespace

CaptureDevice::CaptureDevice(QObject* parent) : QObject(parent) {
    watchForStalls();
}

CaptureDevice::CaptureDevice(SdlLibrary& library, QObject* parent)
    : QObject(parent), library_(&library) {
    watchForStalls();
}

void CaptureDevice::watchForStalls() {
    stallWatch_.setSingleShot(true);
    stallWatch_.setInterval(kStallTime);
    connect(&stallWatch_, &QTimer::timeout, this, [this] {
        if (framesArrived() != framesAtWake_) {
            stallWatch_.start();  // samples that this thread has not been woken for yet
            return;
        }
        stalled_ = true;
        emit stalled();
    });
}

CaptureDevice::~CaptureDevice() {
    stop();
}

SdlLibrary& CaptureDevice::sdl() {
    return library_ != nullptr ? *library_ : SdlLibrary::system();
}

void CaptureDevice::start(int rate) {
    stop();
    sdl().functions();  // the library's own text when it cannot be had
    if (wake_ == nullptr) {
        wake_ = std::make_unique<WakeSignal>([this] { arrived(); }, inputError(""));
    }
    auto input = std::make_shared<Input>();
    input->wake = wake_.get();
    SDL_AudioSpec spec{};
    spec.freq = rate;
    spec.format = AUDIO_F32SYS;
    spec.channels = 1;
    spec.samples = kBufferFrames;
    spec.callback = &CaptureDevice::audioCallback;
    spec.userdata = input.get();
    try {
        device_ = openDefaultDevice(sdl(), true, spec);
    } catch (const Error& e) {
        throw Error(inputError(e.what()));
    }
    input_ = std::move(input);
    stalled_ = false;
    framesAtWake_ = 0;
    stallWatch_.start();
}

void CaptureDevice::stop() {
    if (!device_) {
        return;
    }
    stallWatch_.stop();
    const SdlLibrary::Functions& a = sdl().functions();
    const SDL_AudioDeviceID device = device_.release().value();
    // SDL's audio thread holds the lock only while it calls back, never while
    // it waits for its driver, so a stalled input does not hold this up.
    a.LockAudioDevice(device);
    input_->running.store(false);
    a.UnlockAudioDevice(device);
    if (closeWithin(a.CloseAudioDevice, device, input_,
                    stalled_ ? std::chrono::milliseconds(0) : kClosePatience)) {
        sdl().endAudio();
    }
    // Else SDL's audio stays started: ending it would wait for that thread.
}

void CaptureDevice::arrived() {
    if (isRunning()) {
        stalled_ = false;
        framesAtWake_ = framesArrived();
        stallWatch_.start();
        emit samplesArrived();
    }
}

std::size_t CaptureDevice::take(std::vector<float>& out) {
    if (device_ &&
        sdl().functions().GetAudioDeviceStatus(device_.get().value()) == SDL_AUDIO_STOPPED) {
        stop();
        throw Error("The audio input has stopped");
    }
    if (input_ == nullptr) {
        return 0;
    }
    Input& in = *input_;
    const std::uint64_t from = in.read.load(std::memory_order_relaxed);
    const std::uint64_t to = in.written.load(std::memory_order_acquire);
    const auto n = static_cast<std::size_t>(to - from);
    const std::size_t at = static_cast<std::size_t>(from % kRingFrames);
    const std::size_t first = std::min(n, kRingFrames - at);
    out.insert(out.end(), in.ring.get() + at, in.ring.get() + at + first);
    out.insert(out.end(), in.ring.get(), in.ring.get() + (n - first));
    in.read.store(to, std::memory_order_release);
    return n;
}

std::uint64_t CaptureDevice::framesArrived() const {
    return input_ != nullptr ? input_->written.load() + input_->dropped.load() : 0;
}

std::uint64_t CaptureDevice::framesDropped() const {
    return input_ != nullptr ? input_->dropped.load() : 0;
}

void CaptureDevice::audioCallback(void* input, std::uint8_t* stream, int len) {
    auto* in = static_cast<Input*>(input);
    if (!in->running.load()) {
        return;
    }
    const auto* samples = reinterpret_cast<const float*>(stream);
    const std::size_t frames = len > 0 ? static_cast<std::size_t>(len) / sizeof(float) : 0;
    const std::uint64_t w = in->written.load(std::memory_order_relaxed);
    const std::uint64_t r = in->read.load(std::memory_order_acquire);
    const std::size_t room = kRingFrames - static_cast<std::size_t>(w - r);
    const std::size_t n = std::min(frames, room);
    const std::size_t at = static_cast<std::size_t>(w % kRingFrames);
    const std::size_t first = std::min(n, kRingFrames - at);
    std::memcpy(in->ring.get() + at, samples, first * sizeof(float));
    std::memcpy(in->ring.get(), samples + first, (n - first) * sizeof(float));
    in->written.store(w + n, std::memory_order_release);
    if (n < frames) {
        in->dropped.fetch_add(frames - n, std::memory_order_relaxed);
    }
    in->wake->wake();
}

}  // namespace ladoris
