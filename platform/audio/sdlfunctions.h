#pragma once
// The SDL functions the audio layer uses, as SdlLibrary loads them. Included by
// the audio layer's own sources only: it brings SDL's headers, which give the
// functions' types; nothing is linked against SDL.
#include <SDL.h>

#include <string>

#include "platform/audio/sdllibrary.h"

namespace ladoris {

// Each name once: the struct's members and the symbols bound to them
// ("SDL_" + name) both come from this list. The first two are bound first, so
// a library lacking one of them is reported by that name.
#define LADORIS_SDL_AUDIO_FUNCTIONS(X) \
    X(GetError)                        \
    X(ClearError)                      \
    X(SetHint)                         \
    X(AudioInit)                       \
    X(AudioQuit)                       \
    X(RWFromConstMem)                  \
    X(LoadWAV_RW)                      \
    X(FreeWAV)                         \
    X(OpenAudioDevice)                 \
    X(PauseAudioDevice)                \
    X(LockAudioDevice)                 \
    X(UnlockAudioDevice)               \
    X(CloseAudioDevice)                \
    X(GetAudioDeviceStatus)

struct SdlLibrary::Functions {
#define LADORIS_SDL_MEMBER(name) decltype(&SDL_##name) name;
    LADORIS_SDL_AUDIO_FUNCTIONS(LADORIS_SDL_MEMBER)
#undef LADORIS_SDL_MEMBER
};

// SDL's text for the failure that has just happened, or "Unknown error code"
// when it gives none.
inline std::string sdlErrorText(const SdlLibrary::Functions& a) {
    const char* text = a.GetError();
    return text != nullptr && *text != '\0' ? text : "Unknown error code";
}

// A device on the default output, or input when `capture`, that takes (or
// gives) exactly the format of `spec`, SDL converting to and from the device's
// own; started, its callback running. SDL's audio is started for it first.
// Raises the library's text or SDL's, and leaves SDL's audio as it was then.
DefaultDevice openDefaultDevice(SdlLibrary& sdl, bool capture, const SDL_AudioSpec& spec);

}  // namespace ladoris
