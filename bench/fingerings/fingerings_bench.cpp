// The identification scan and the lookup against plain reads of the same files,
// timed in turn within each iteration so that both see the same machine. Each
// benchmark reports the medians and their ratio as counters.
//
// Two libraries: the shipped one (the data folder of the source tree, whatever
// it holds when built), which the targets are about, and a made-up one for a
// harder case beside it: 13 files of 19 chord types, 560 random fingerings per
// chord type and 2,400 for E sus7 (more lines to a smaller file than any
// shipped chord), in blocks of 10 under repeated headers, each closed by a lone
// "*".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fingerings/identify.h"
#include "fingerings/lookup.h"
#include "platform/core/cp1251.h"
#include "theory/theory.h"

namespace fs = std::filesystem;

namespace {

// The header line of chord type t, in the files' code page.
std::string header(int t) {
    return "*" + ladoris::utf8ToCp1251(ladoris::ChordTypeItems[static_cast<size_t>(t)]);
}
const char* const kRoots[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H", "B"};
// A key that the made-up library holds a few times.
constexpr const char* kKey = "01 02 02 03 00 99";

// A fingering line that varies with its numbers.
std::string fingering(unsigned seed) {
    static const int frets[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};
    char buf[32];
    int f[6];
    for (int& v : f) {
        seed = seed * 1103515245u + 12345u;
        v = frets[(seed >> 16) % 14];
    }
    std::snprintf(buf, sizeof buf, "%02d %02d %02d %02d %02d %02d", f[0], f[1], f[2], f[3], f[4],
                  f[5]);
    return buf;
}

std::string completeFile(int root) {
    std::string text;
    unsigned seed = static_cast<unsigned>(root) * 7919u;
    for (int t = 0; t < ladoris::kChordTypeCount; ++t) {
        const int count = (root == 4 && t == 8) ? 2400 : 560;
        for (int i = 0; i < count; ++i) {
            if (i % 10 == 0) {
                text += header(t) + "\r\n";
            }
            text += (i == 5 && t % 6 == 0) ? std::string(kKey) : fingering(++seed);
            text += "\r\n";
            if (i % 10 == 9 || i == count - 1) {
                text += "*\r\n";
            }
        }
    }
    return text;
}

struct Library {
    fs::path dir;
    std::vector<fs::path> files;
    std::vector<fs::path> scanned;  // the files a scan in Europe mode reads: all but "B.apl"
    fs::path biggest;
    std::string biggestHeader;  // the header with the most lines in the biggest file
    size_t biggestHeaderLines = 0;
    bool temporary = false;

    ~Library() {
        if (temporary) {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    }

    void survey() {
        uintmax_t size = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".apl") {
                files.push_back(entry.path());
                if (entry.path().filename() != "B.apl") {
                    scanned.push_back(entry.path());
                }
                if (entry.file_size() > size) {
                    size = entry.file_size();
                    biggest = entry.path();
                }
            }
        }
        if (files.empty()) {
            std::fprintf(stderr, "no fingering files in %s\n", dir.c_str());
            std::abort();
        }
        for (int t = 0; t < ladoris::kChordTypeCount; ++t) {
            const std::string header = ::header(t);
            size_t lines = 0;
            ladoris::applicature(biggest.parent_path(), biggest.filename().string(), header,
                                 [&](std::string_view) { ++lines; });
            if (lines > biggestHeaderLines) {
                biggestHeaderLines = lines;
                biggestHeader = header;
            }
        }
    }
};

Library& shipped() {
    static Library lib = [] {
        Library l;
        l.dir = LADORIS_SHIPPED_DATA;
        l.survey();
        return l;
    }();
    return lib;
}

Library& complete() {
    static Library lib = [] {
        Library l;
        std::string pattern = (fs::temp_directory_path() / "ladoris-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        l.dir = pattern;
        l.temporary = true;
        for (int r = 0; r < 13; ++r) {
            std::ofstream(l.dir / (std::string(kRoots[r]) + ".apl"), std::ios::binary)
                << completeFile(r == 12 ? 11 : r);
        }
        l.survey();
        return l;
    }();
    return lib;
}

// Open, read into a buffer of 64 KiB, close: the least any reader of the file
// must do.
size_t plainRead(const fs::path& path, std::vector<char>& buffer) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::abort();
    }
    size_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0) {
            break;
        }
        total += static_cast<size_t>(n);
    }
    ::close(fd);
    return total;
}

double microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Times `work` and `plain` in turn; the iteration time is that of `work`.
template <class Work, class Plain>
void against(benchmark::State& state, Work work, Plain plain) {
    std::vector<double> workTimes;
    std::vector<double> plainTimes;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        plain();
        auto t1 = std::chrono::steady_clock::now();
        work();
        auto t2 = std::chrono::steady_clock::now();
        plainTimes.push_back(microseconds(t1 - t0));
        workTimes.push_back(microseconds(t2 - t1));
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double w = median(workTimes);
    const double p = median(plainTimes);
    state.counters["us"] = w;
    state.counters["plain_us"] = p;
    state.counters["ratio"] = p > 0 ? w / p : 0;
}

void scanAgainstPlainRead(benchmark::State& state, Library& lib) {
    std::vector<char> buffer(64 * 1024);
    size_t matches = 0;
    against(
        state,
        [&] {
            matches = 0;
            ladoris::identifyChord(lib.dir, kKey, ladoris::NamingMode::Europe,
                                   [&](const std::string&) { ++matches; });
        },
        [&] {
            size_t total = 0;
            for (const auto& path : lib.scanned) {
                total += plainRead(path, buffer);
            }
            benchmark::DoNotOptimize(total);
        });
    state.counters["files"] = static_cast<double>(lib.scanned.size());
    state.counters["matches"] = static_cast<double>(matches);
}

void lookupAgainstPlainRead(benchmark::State& state, Library& lib) {
    std::vector<char> buffer(64 * 1024);
    const fs::path dir = lib.biggest.parent_path();
    const std::string name = lib.biggest.filename().string();
    size_t lines = 0;
    against(
        state,
        [&] {
            lines = 0;
            benchmark::DoNotOptimize(ladoris::applicature(dir, name, lib.biggestHeader,
                                                          [&](std::string_view) { ++lines; }));
        },
        [&] { benchmark::DoNotOptimize(plainRead(lib.biggest, buffer)); });
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(fs::file_size(lib.biggest));
}

void BM_ScanShippedLibrary(benchmark::State& state) {
    scanAgainstPlainRead(state, shipped());
}
void BM_LookupShippedBiggestFile(benchmark::State& state) {
    lookupAgainstPlainRead(state, shipped());
}
void BM_ScanCompleteSizedLibrary(benchmark::State& state) {
    scanAgainstPlainRead(state, complete());
}
void BM_LookupCompleteSizedBiggestFile(benchmark::State& state) {
    lookupAgainstPlainRead(state, complete());
}

}  // namespace

BENCHMARK(BM_ScanShippedLibrary)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupShippedBiggestFile)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanCompleteSizedLibrary)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupCompleteSizedBiggestFile)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
