/*
 * Loads SDL's shared library with dlopen and binds each listed function by its SDL_ name, keeping
 * either the table or the failure text, which functions() then raises. startAudio and endAudio
 * count users, initialising SDL's audio for the first and quitting it with the last. The deleters
 * and openDefaultDevice reach SDL only through functions().
 */
#include "platform/audio/sdllibrary.h"

#include <dlfcn.h>

#include "files/error.h"
#include "platform/audio/sdlfunctions.h"

namespace ladoris {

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
    // RTLD_LOCAL keeps the library's symbols out of the global namespace; dlsym finds each one
    // below.
    void* lib = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        const char* why = ::dlerror();
        error_ = std::string("Cannot load the audio library ") + soname +
                 (why != nullptr ? std::string(": ") + why : std::string());
        return;
    }
    auto fn = std::make_unique<Functions>();
    std::string missing;
#define LADORIS_SDL_BIND(name) bind(lib, fn->name, "SDL_" #name, missing);
    LADORIS_SDL_AUDIO_FUNCTIONS(LADORIS_SDL_BIND)
#undef LADORIS_SDL_BIND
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
    // A function-local static: loaded at the first call only, and a failed load is kept, not
    // retried.
    static SdlLibrary library("libSDL2-2.0.so.0");
    return library;
}

const SdlLibrary::Functions& SdlLibrary::functions() const {
    if (fn_ == nullptr) {
        throw Error(error_);
    }
    return *fn_;
}

void SdlLibrary::startAudio() {
    const Functions& a = functions();
    if (audioUsers_ == 0) {
        // The program keeps its own signal handling: Ctrl+C and SIGTERM end it.
        a.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The error is cleared first, so the text read on failure belongs to this call.
        a.ClearError();
        if (a.AudioInit(nullptr) != 0) {
            throw Error(sdlErrorText(a));
        }
    }
    // Counted only after a successful start: a throw leaves the count as it was.
    ++audioUsers_;
}

void SdlLibrary::endAudio() {
    // Each call must match a successful startAudio; functions() cannot raise here, because that
    // start already needed the table.
    if (--audioUsers_ == 0) {
        functions().AudioQuit();
    }
}

void FreeWave::operator()(std::uint8_t* samples) const {
    sdl->functions().FreeWAV(samples);
}

void CloseDevice::operator()(DeviceId device) const {
    sdl->functions().CloseAudioDevice(device.value());
}

void CloseDefaultDevice::operator()(DeviceId device) const {
    // The device is closed before its share of SDL's audio is given up.
    sdl->functions().CloseAudioDevice(device.value());
    sdl->endAudio();
}

DefaultDevice openDefaultDevice(SdlLibrary& sdl, bool capture, const SDL_AudioSpec& spec) {
    const SdlLibrary::Functions& a = sdl.functions();
    sdl.startAudio();
    SDL_AudioSpec wanted = spec;
    a.ClearError();
    // No change allowed: SDL converts.
    const SDL_AudioDeviceID device =
        a.OpenAudioDevice(nullptr, capture ? 1 : 0, &wanted, nullptr, 0);
    if (device == 0) {
        // Taken before endAudio, which may quit SDL's audio.
        const std::string why = sdlErrorText(a);
        sdl.endAudio();
        throw Error(why);
    }
    // Devices open paused; this starts the callback.
    a.PauseAudioDevice(device, 0);
    return DefaultDevice(DeviceId(device), CloseDefaultDevice{&sdl});
}

}  // namespace ladoris
