// Fuzz target: the loading of a reference tone as the tuner's wave device does
// it, on arbitrary bytes: the size limit, the header check, SDL_LoadWAV_RW on
// the bytes in memory, the trim to whole sample frames, and the conversion SDL
// applies when the output takes another format. The device class itself lives
// on Qt's event loop, so this target repeats those steps on SDL. A tone that
// passes the header check but decodes to more than its limit, or at a rate
// outside it, is a finding.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/audio/wavecheck.h"

namespace {

// The wave device's limit on the size of a wave file.
constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;

// The header check keeps what SDL reserves and decodes within the file's size
// and 64 MiB; under AddressSanitizer even that costs seconds on every input
// that reaches it (an ADPCM header claiming many samples per block). SDL's
// allocations above this size fail here, as on a system that cannot make them.
constexpr size_t kMaxSdlAllocation = 16u * 1024u * 1024u;

void* cappedMalloc(size_t size) {
    return size > kMaxSdlAllocation ? nullptr : std::malloc(size);
}
void* cappedCalloc(size_t count, size_t size) {
    if (size != 0 && count > kMaxSdlAllocation / size) {
        return nullptr;
    }
    return std::calloc(count, size);
}
void* cappedRealloc(void* p, size_t size) {
    return size > kMaxSdlAllocation ? nullptr : std::realloc(p, size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return SDL_SetMemoryFunctions(cappedMalloc, cappedCalloc, cappedRealloc, std::free);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxFileBytes) {
        return 0;
    }
    const ladoris::WaveCheck check =
        ladoris::checkWave(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!check.refusal.empty()) {
        return 0;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) {
        return 0;
    }
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len) == nullptr) {
        return 0;
    }
    if (len > ladoris::WaveLimits::kMaxDecodedBytes ||
        spec.freq < static_cast<int>(ladoris::WaveLimits::kMinRate) ||
        spec.freq > static_cast<int>(ladoris::WaveLimits::kMaxRate)) {
        __builtin_trap();  // the header check let through what it should refuse
    }
    const size_t frame = static_cast<size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    std::vector<uint8_t> samples(buf, buf + len);
    SDL_FreeWAV(buf);
    const size_t frameBytes = frame > 0 ? frame : 1;
    samples.resize(samples.size() - samples.size() % frameBytes);

    // On real hardware the output often takes another format than the file's,
    // and SDL converts the samples on their way out: put them through the same
    // conversion to a common device format.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, 44100);
    if (stream != nullptr) {
        if (!samples.empty() &&
            SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size())) == 0) {
            SDL_AudioStreamFlush(stream);
            std::vector<uint8_t> out(4096);
            while (SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size())) > 0) {
            }
        }
        SDL_FreeAudioStream(stream);
    }
    return 0;
}
