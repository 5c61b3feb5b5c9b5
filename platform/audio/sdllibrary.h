#pragma once
// SDL's audio part, loaded from the shared library when the first audio output
// or input is made, not with the program: SDL brings some thirty libraries of
// its own, which a session that never plays or listens does without. What the
// load gives, the functions or the reason they cannot be had, is kept for the
// rest of the process, so a missing library is tried once.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/handles.h"

namespace ladoris {

// The functions of SDL's audio part, taken from the shared library named at
// construction. A library that cannot be loaded, or lacks a function, is
// closed again at once and its failure kept as text ("Cannot load the audio
// library libSDL2-2.0.so.0: ..." / "Cannot use the audio library ...: no
// SDL_..."); every later use raises that text without trying again.
class SdlLibrary {
  public:
    // Declared in platform/audio/sdlfunctions.h, which only the audio layer's
    // own sources include (it brings SDL's headers).
    struct Functions;
    explicit SdlLibrary(const char* soname);
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    // The system's SDL 2, loaded at the first call.
    static SdlLibrary& system();

    bool loaded() const { return fn_ != nullptr; }
    const std::string& error() const { return error_; }
    // The functions; raises ladoris::Error with error() when the library could
    // not be had.
    const Functions& functions() const;

    // SDL's audio driver is started for the first device that needs it and
    // ended with the last. Only the audio part of SDL is started, so SDL's
    // event subsystem, and with it SDL's signal handling, never comes into
    // play. startAudio() raises the library's error or SDL's text (no driver
    // can be started); it counts a user only when it succeeds.
    void startAudio();
    void endAudio();

  private:
    std::unique_ptr<Functions> fn_;
    std::string error_;
    int audioUsers_ = 0;
};

// A wave's samples as SDL decoded them, freed with SDL_FreeWAV.
struct FreeWave {
    const SdlLibrary* sdl = nullptr;
    void operator()(std::uint8_t* samples) const;
};
using WaveSamples = std::unique_ptr<std::uint8_t, FreeWave>;

// An open SDL audio device, closed with SDL_CloseAudioDevice, which returns
// once the device's callback has returned for the last time.
using DeviceId = Handle<std::uint32_t, 0>;
struct CloseDevice {
    using pointer = DeviceId;
    const SdlLibrary* sdl = nullptr;
    void operator()(DeviceId device) const;
};
using AudioDevice = std::unique_ptr<DeviceId, CloseDevice>;

// A device that openDefaultDevice (platform/audio/sdlfunctions.h) opened:
// closed as above, and then its use of SDL's audio ended.
struct CloseDefaultDevice {
    using pointer = DeviceId;
    SdlLibrary* sdl = nullptr;
    void operator()(DeviceId device) const;
};
using DefaultDevice = std::unique_ptr<DeviceId, CloseDefaultDevice>;

}  // namespace ladoris
