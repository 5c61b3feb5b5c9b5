// The chord namer on the shapes a hand plays: each shape named and the rows of
// its readings made, which is what the names window does on every change of
// the board. Typical shapes, the shape with the most readings of the first five
// frets, and every shape of those frets in turn (each string open, not played
// or at frets 1 to 5: 117,649 shapes), whose mean and worst per shape are
// reported. The target is a millisecond a shape ("target_us"); the board asks
// for one shape per change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "fingerings/fingeringline.h"
#include "theory/chordnames.h"

namespace {

using ladoris::kStandardTuning;
using ladoris::NamingMode;

constexpr double kTargetMicroseconds = 1000;

std::array<int, 6> frets(const char* line) {
    return ladoris::readFrets(line).value();
}

// Names one shape and makes its rows; the number of rows.
size_t nameAndShow(const std::array<int, 6>& f) {
    size_t rows = 0;
    for (const ladoris::ChordReading& r :
         ladoris::nameFrets(f, kStandardTuning, 0, NamingMode::Europe)) {
        std::string row = ladoris::readingRow(r);
        benchmark::DoNotOptimize(row.data());
        ++rows;
    }
    return rows;
}

void BM_NameShape(benchmark::State& state, const char* line) {
    const std::array<int, 6> f = frets(line);
    size_t rows = 0;
    for (auto _ : state) {
        rows = nameAndShow(f);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["target_us"] = kTargetMicroseconds;
}

// Every shape of the first five frets, each timed alone.
void BM_NameEveryFirstPositionShape(benchmark::State& state) {
    constexpr std::array<int, 7> kValues = {ladoris::kMutedString, 0, 1, 2, 3, 4, 5};
    constexpr int kShapes = 7 * 7 * 7 * 7 * 7 * 7;
    double worst = 0;
    double total = 0;
    long named = 0;
    for (auto _ : state) {
        std::array<int, 6> f{};
        for (int i = 0; i < kShapes; ++i) {
            int x = i;
            for (int& v : f) {
                v = kValues[static_cast<size_t>(x % 7)];
                x /= 7;
            }
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(nameAndShow(f));
            const auto t1 = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            worst = std::max(worst, us);
            total += us;
            ++named;
        }
    }
    state.counters["shapes"] = kShapes;
    state.counters["mean_us"] = named > 0 ? total / static_cast<double>(named) : 0;
    state.counters["worst_us"] = worst;
    state.counters["target_us"] = kTargetMicroseconds;
}

}  // namespace

BENCHMARK_CAPTURE(BM_NameShape, open_C, "00 01 00 02 03 99")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NameShape, C_over_E, "00 01 00 02 99 99")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NameShape, F_barre, "01 01 02 03 03 01")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NameShape, C11_x33333, "03 03 03 03 03 99")->Unit(benchmark::kMicrosecond);
// The most readings of the first five frets: a diminished seventh chord, seven rows.
BENCHMARK_CAPTURE(BM_NameShape, Ddim_most_rows, "01 00 01 00 99 99")->Unit(benchmark::kMicrosecond);
// Six pitch classes on six strings, none of them a chord: every test runs to its end.
BENCHMARK_CAPTURE(BM_NameShape, six_notes_no_chord, "01 02 03 04 05 00")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NameEveryFirstPositionShape)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
