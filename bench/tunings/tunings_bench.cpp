// A tuning that is not shipped made into the user's data folder, as the
// program makes it when it is chosen: each run in a process of its own, so
// that no tone is left over from the run before, and timed from its start to
// its end (the window shows the folder after that). Then the lookups the
// program makes of the tunings' folders: a shipped tuning's, the user's own
// once made, and the start-up's choice from a folder without data, which are
// meant to cost nothing a user can feel.
//
// Run on two CPUs (scripts/bench.sh: the making uses what cores it finds),
// the making reports its median wall time ("made_ms") and the CPU time of
// the process that made it ("cpu_ms"), against 2 s.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "made.h"
#include "tunings/tuningfolder.h"

namespace fs = std::filesystem;
using ladoris::tunings::Places;

namespace {

constexpr ladoris::OpenPitch kOpenC = {64, 60, 55, 48, 43, 36};  // C2 G2 C3 G3 C4 E4

fs::path freshDir(const std::string& tag) {
    const fs::path dir =
        fs::temp_directory_path() / ("ladoris_bench_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

Places places(const fs::path& userData) {
    return {fs::path(LADORIS_DATA_DIR), userData};
}

void BM_NewTuningMade(benchmark::State& state) {
    const fs::path root = freshDir("made");
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        const fs::path userData = root / std::to_string(wall.size());
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                ladoris::tunings::makeFolder(places(userData), kOpenC);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the tuning's folder was not made");
            break;
        }
        state.SetIterationTime(seconds);
        wall.push_back(seconds * 1000);
        const auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
        };
        cpu.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
        fs::remove_all(userData);
    }
    fs::remove_all(root);
    reportMade(state, wall, cpu);
}
BENCHMARK(BM_NewTuningMade)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_ShippedTuningFolder(benchmark::State& state) {
    const Places p = places(freshDir("shipped"));
    const auto* dropD = ladoris::tuning::findPreset("drop-d");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ladoris::tunings::readyFolder(p, dropD->openPitch));
    }
    fs::remove_all(p.userData);
    state.counters["target_ms"] = 1;
}
BENCHMARK(BM_ShippedTuningFolder)->Unit(benchmark::kMicrosecond);

void BM_OwnTuningFolder(benchmark::State& state) {
    const Places p = places(freshDir("own"));
    ladoris::tunings::makeFolder(p, kOpenC);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ladoris::tunings::readyFolder(p, kOpenC));
    }
    fs::remove_all(p.userData);
    state.counters["target_ms"] = 1;
}
BENCHMARK(BM_OwnTuningFolder)->Unit(benchmark::kMicrosecond);

void BM_StartFolderFromAFolderWithoutData(benchmark::State& state) {
    const Places p = places(freshDir("start"));
    const fs::path empty = freshDir("empty");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ladoris::tunings::chooseStartFolder(empty, p, std::nullopt));
    }
    fs::remove_all(p.userData);
    fs::remove_all(empty);
    state.counters["target_ms"] = 1;
}
BENCHMARK(BM_StartFolderFromAFolderWithoutData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
