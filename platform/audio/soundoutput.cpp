#include "platform/audio/soundoutput.h"

#include <algorithm>
#include <cstring>

#include "files/error.h"
#include "platform/audio/sdlfunctions.h"

namespace ladoris {

SoundOutput::SoundOutput(QObject* parent) : QObject(parent) {}

SoundOutput::SoundOutput(SdlLibrary& library, QObject* parent)
    : QObject(parent), library_(&library) {}

SoundOutput::~SoundOutput() {
    device_.reset();  // before the sources: no source is used after it
}

SdlLibrary& SoundOutput::sdl() {
    return library_ != nullptr ? *library_ : SdlLibrary::system();
}

bool SoundOutput::isPlaying() const {
    return busy_.load();
}

void SoundOutput::openDevice() {
    SDL_AudioSpec spec{};
    spec.freq = kRate;
    spec.format = AUDIO_S16SYS;
    spec.channels = 1;
    spec.samples = kBufferFrames;
    spec.callback = &SoundOutput::audioCallback;
    spec.userdata = this;
    device_ = openDefaultDevice(sdl(), false, spec);
}

void SoundOutput::play(std::unique_ptr<PcmSource> source) {
    if (!device_) {
        if (source == nullptr) {
            return;  // nothing plays, nothing to fade
        }
        openDevice();
    }
    const SdlLibrary::Functions& a = sdl().functions();
    PcmSource* const incoming = source.get();
    if (source != nullptr) {
        owned_.push_back(std::move(source));
    }
    // While the lock is held the callback does not run: the two pointers are
    // this thread's to change.
    const SDL_AudioDeviceID device = device_.get().value();
    a.LockAudioDevice(device);
    if (current_ == nullptr) {
        current_ = incoming;
        fading_ = false;
        started_ = false;
    } else {
        if (!fading_) {
            current_->fadeOut();
            fading_ = true;
        }
        next_ = incoming;  // one that waited is dropped
    }
    busy_.store(current_ != nullptr);
    // Sources the audio thread no longer holds are released outside the lock.
    std::vector<std::unique_ptr<PcmSource>> done;
    for (auto& s : owned_) {
        if (s.get() != current_ && s.get() != next_) {
            done.push_back(std::move(s));
        }
    }
    a.UnlockAudioDevice(device);
    std::erase(owned_, nullptr);
}

std::chrono::steady_clock::time_point SoundOutput::lastStart() const {
    return std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(lastStart_.load()));
}

void SoundOutput::audioCallback(void* self, std::uint8_t* stream, int len) {
    auto* out = static_cast<SoundOutput*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t frames = len > 0 ? static_cast<std::size_t>(len) / sizeof(std::int16_t) : 0;
    std::size_t done = 0;
    while (done < frames && out->current_ != nullptr) {
        if (!out->started_) {
            out->started_ = true;
            out->lastStart_.store(std::chrono::steady_clock::now().time_since_epoch().count());
        }
        done += out->current_->render(samples + done, frames - done);
        if (done < frames) {
            // The source has ended: the one that waited follows at once.
            out->current_ = out->next_;
            out->next_ = nullptr;
            out->fading_ = false;
            out->started_ = false;
        }
    }
    std::memset(samples + done, 0, (frames - done) * sizeof(std::int16_t));
    out->busy_.store(out->current_ != nullptr, std::memory_order_relaxed);
}

}  // namespace ladoris
