#pragma once
// The figures of a tuning's folder made, run after run: the median wall time
// ("made_ms"), the worst, and the median CPU time of the process ("cpu_ms"),
// against 2 s (scripts/bench.sh prints them so).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

inline void reportMade(benchmark::State& state, std::vector<double> wallMs,
                       std::vector<double> cpuMs) {
    if (wallMs.empty()) {
        return;
    }
    std::sort(wallMs.begin(), wallMs.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["made_ms"] = wallMs[wallMs.size() / 2];
    state.counters["worst_ms"] = wallMs.back();
    state.counters["cpu_ms"] = cpuMs[cpuMs.size() / 2];
    state.counters["target_made_ms"] = 2000;
}
