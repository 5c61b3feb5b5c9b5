// The identification scan and the lookup on the biggest data the program ships,
// as a share of a frame at 60 Hz (16.7 ms), which is what a user can feel: the
// scan of the data folder with the most fingering bytes (of the standard set
// and every preset tuning the build writes), and the lookup of the chord with
// the most fingering lines in any of them. Each benchmark reports the median
// time ("us") and its share of a frame ("frame_share").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/cp1251.h"
#include "fingerings/identify.h"
#include "fingerings/lookup.h"
#include "theory/theory.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameMicroseconds = 1e6 / 60;
// A typed fingering the library holds: C major's open shape.
constexpr const char* kKey = "00 01 00 02 03 99";

std::string header(int t) {
    return "*" + ladoris::utf8ToCp1251(ladoris::ChordTypeItems[static_cast<size_t>(t)]);
}

struct Biggest {
    fs::path folder;  // the data folder with the most fingering bytes
    uintmax_t folderBytes = 0;
    fs::path file;  // the file and header of the chord with the most lines
    std::string header;
    size_t lines = 0;
};

const Biggest& biggest() {
    static const Biggest b = [] {
        Biggest found;
        std::vector<fs::path> folders = {LADORIS_DATA_DIR};
        for (const auto& entry : fs::directory_iterator(LADORIS_DATA_DIR)) {
            if (entry.is_directory()) {
                folders.push_back(entry.path());
            }
        }
        ladoris::TextFile reader;
        for (const fs::path& folder : folders) {
            uintmax_t bytes = 0;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().extension() != ".apl") {
                    continue;
                }
                bytes += entry.file_size();
                for (int t = 0; t < ladoris::kChordTypeCount; ++t) {
                    size_t lines = 0;
                    ladoris::applicature(reader, folder, entry.path().filename().string(),
                                         header(t), [&](std::string_view) { ++lines; });
                    if (lines > found.lines) {
                        found.lines = lines;
                        found.file = entry.path();
                        found.header = header(t);
                    }
                }
            }
            if (bytes > found.folderBytes) {
                found.folderBytes = bytes;
                found.folder = folder;
            }
        }
        if (found.folderBytes == 0) {
            std::fprintf(stderr, "no fingering files in %s\n", LADORIS_DATA_DIR);
            std::abort();
        }
        return found;
    }();
    return b;
}

// Times `work` on every iteration and reports the median and its share of a frame.
template <class Work>
void timed(benchmark::State& state, Work work) {
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0.0 : times[times.size() / 2];
    state.counters["us"] = median;
    state.counters["frame_share"] = median / kFrameMicroseconds;
}

void BM_ScanBiggestDataFolder(benchmark::State& state) {
    const Biggest& b = biggest();
    ladoris::TextFile reader;
    size_t matches = 0;
    timed(state, [&] {
        matches = 0;
        ladoris::identifyChord(reader, b.folder, kKey, ladoris::NamingMode::Europe,
                               [&](const std::string&) { ++matches; });
    });
    state.counters["bytes"] = static_cast<double>(b.folderBytes);
    state.counters["matches"] = static_cast<double>(matches);
    state.SetLabel(b.folder.filename().string());
}

void BM_LookupBiggestChord(benchmark::State& state) {
    const Biggest& b = biggest();
    ladoris::TextFile reader;
    const fs::path dir = b.file.parent_path();
    const std::string name = b.file.filename().string();
    size_t lines = 0;
    timed(state, [&] {
        lines = 0;
        benchmark::DoNotOptimize(
            ladoris::applicature(reader, dir, name, b.header, [&](std::string_view) { ++lines; }));
    });
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(fs::file_size(b.file));
    state.SetLabel(dir.filename().string() + "/" + name + " " + ladoris::cp1251ToUtf8(b.header));
}

}  // namespace

BENCHMARK(BM_ScanBiggestDataFolder)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupBiggestChord)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
