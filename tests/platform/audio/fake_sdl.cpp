// A stand-in for the audio library that has only the first of the functions
// the wave device needs. Each time it is loaded it counts up FAKE_SDL_LOADS in
// the environment, so a test can tell how often it was opened.
#include <cstdio>
#include <cstdlib>

namespace {

struct CountLoads {
    CountLoads() {
        const char* was = std::getenv("FAKE_SDL_LOADS");
        char now[16];
        std::snprintf(now, sizeof now, "%d", (was != nullptr ? std::atoi(was) : 0) + 1);
        ::setenv("FAKE_SDL_LOADS", now, 1);
    }
} countLoads;

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* SDL_GetError() {
    return "";
}
