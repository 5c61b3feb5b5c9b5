// The sound library's speed: a whole strum synthesised against the time it
// lasts, the first block a play hands to the device, and the pitch tracker's
// CPU per second of sound heard. Reported as counters.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "sound/pitch.h"
#include "sound/pluck.h"
#include "tests/sound/signals.h"

namespace {

using ladoris::sound::Performance;
using ladoris::sound::Stroke;

constexpr std::size_t kBlock = 256;  // what the audio thread asks for at a time

// Six open strings, as the audio thread renders them, to the end. Counter
// x_realtime: seconds of sound made per second of CPU.
void BM_WholeStroke(benchmark::State& state) {
    const auto stroke = static_cast<Stroke>(state.range(0));
    const std::array<int, 6> frets = {0, 0, 0, 0, 0, 0};
    std::int16_t block[kBlock];
    std::size_t frames = 0;
    for (auto _ : state) {
        Performance p(ladoris::kStandardTuning, frets, stroke);
        std::size_t n = 0;
        while ((n = p.render(block, kBlock)) == kBlock) {
            frames += n;
        }
        frames += n;
        benchmark::DoNotOptimize(block);
    }
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(frames) / ladoris::sound::kPlayRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeStroke)->Arg(static_cast<int>(Stroke::Strum))->ArgName("strum");
BENCHMARK(BM_WholeStroke)->Arg(static_cast<int>(Stroke::Pick))->ArgName("pick");

// From the play to the first block ready for the device: the strings set up
// and 256 frames made.
void BM_FirstBlock(benchmark::State& state) {
    const std::array<int, 6> frets = {0, 0, 0, 0, 0, 0};
    std::int16_t block[kBlock];
    for (auto _ : state) {
        Performance p(ladoris::kStandardTuning, frets, Stroke::Strum);
        benchmark::DoNotOptimize(p.render(block, kBlock));
    }
}
BENCHMARK(BM_FirstBlock)->Unit(benchmark::kMicrosecond);

// One second of a plucked low E fed to the tracker in blocks of 10 ms.
// Counter cpu_percent: of one core, while listening.
void BM_PitchTracker(benchmark::State& state) {
    const auto sound =
        signals::pluckedString(ladoris::kStandardTuning, 6, 0.0, ladoris::sound::kListenRate, 0.0);
    const std::size_t second = ladoris::sound::kListenRate;
    ladoris::sound::PitchTracker tracker;
    for (auto _ : state) {
        for (std::size_t at = 0; at < second; at += 480) {
            tracker.feed(sound.data() + at, 480);
        }
        benchmark::DoNotOptimize(tracker.frequency());
    }
    // 100 x the CPU seconds per iteration, each a second of sound.
    state.counters["cpu_percent"] = benchmark::Counter(
        0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PitchTracker)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
