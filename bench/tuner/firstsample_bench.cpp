// From play() to the first sample the sound output hands to the device
// (bench/tuner/timedplay.h), on SDL's disk driver, which takes a buffer every
// 5 ms. Three cases: the first play in a process, which loads SDL and opens
// the device (a helper process, run afresh each time); the first play of a new
// output where SDL is loaded already; a play on an output that is open and
// silent.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <algorithm>
#include <vector>

#include "bench/tuner/timedplay.h"

namespace {

void report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty() || *std::min_element(ms.begin(), ms.end()) < 0) {
        state.SkipWithError("a play never reached the device");
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}

void BM_PlayToFirstSample_FirstInProcess(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(TUNER_FIRST_PLAY), {});
        p.waitForFinished(30000);
        bool ok = false;
        const double v = p.readAllStandardOutput().trimmed().toDouble(&ok);
        ms.push_back(ok ? v : -1);
    }
    report(state, ms);
}
BENCHMARK(BM_PlayToFirstSample_FirstInProcess)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PlayToFirstSample_NewOutput(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        ladoris::SoundOutput output;
        ms.push_back(timedplay::playToFirstSample(output));
    }
    report(state, ms);
}
BENCHMARK(BM_PlayToFirstSample_NewOutput)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PlayToFirstSample_OpenOutput(benchmark::State& state) {
    ladoris::SoundOutput output;
    timedplay::playToFirstSample(output);  // opens it
    std::vector<double> ms;
    for (auto _ : state) {
        ms.push_back(timedplay::playToFirstSample(output));
    }
    report(state, ms);
}
BENCHMARK(BM_PlayToFirstSample_OpenOutput)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
