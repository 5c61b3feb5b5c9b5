// The identification scan and the lookup against plain reads of the same files.
// A generated library of 1,000 fingering files, each with 19 full blocks of 10
// fingering lines, lives in a temporary directory for the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fingerings/identify.h"
#include "fingerings/lookup.h"
#include "theory/theory.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 1000;
constexpr int kBlocks = 19;
constexpr int kLinesPerBlock = 10;
const char* const kTypes[kBlocks] = {"\xEC\xE0\xE6\xEE\xF0",
                                     "m",
                                     "7",
                                     "+5",
                                     "m-5",
                                     "6",
                                     "m6",
                                     "sus",
                                     "sus7",
                                     "maj7",
                                     "7+5",
                                     "7-5",
                                     "m+7",
                                     "m7",
                                     "+7+5",
                                     "m7-5",
                                     "dim",
                                     "9",
                                     "-9"};

std::string fileText(int file) {
    std::string text;
    for (int b = 0; b < kBlocks; ++b) {
        text += "*";
        text += kTypes[b];
        text += "\r\n";
        for (int l = 0; l < kLinesPerBlock; ++l) {
            // Frets vary with file, block and line so that lines differ.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02d %02d %02d %02d %02d %02d\r\n", file % 16, b % 13,
                          l, (file + l) % 24, (b + l) % 12, 99);
            text += buf;
        }
    }
    text += "*\r\n";
    return text;
}

struct Library {
    Library() {
        std::string pattern = (fs::temp_directory_path() / "ladoris-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir = pattern;
        for (int i = 0; i < kFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "R%04d.apl", i);
            std::ofstream(dir / name, std::ios::binary) << fileText(i);
            paths.push_back(dir / name);
        }
    }
    ~Library() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::vector<fs::path> paths;
};

Library& library() {
    static Library lib;
    return lib;
}

// Open, read into a buffer, close: the least any reader of the file must do.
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

void BM_PlainReadAllFiles(benchmark::State& state) {
    Library& lib = library();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& path : lib.paths) {
            total += plainRead(path, buffer);
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_IdentifyScan(benchmark::State& state) {
    Library& lib = library();
    // A key held by a few lines of the library (file 5, block 3, line 2 and its like).
    const std::string key = "05 03 02 07 05 99";
    size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        ladoris::identifyChord(lib.dir, key, ladoris::NamingMode::Europe,
                               [&](const std::string&) { ++matches; });
    }
    state.counters["matches"] = static_cast<double>(matches);
}

void BM_PlainReadOneFile(benchmark::State& state) {
    Library& lib = library();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead(lib.paths[7], buffer));
    }
}

void BM_ApplicatureLookup(benchmark::State& state) {
    Library& lib = library();
    size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        auto outcome =
            ladoris::applicature(lib.dir, "R0007.apl", "*-9", [&](const std::string&) { ++lines; });
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

}  // namespace

BENCHMARK(BM_PlainReadAllFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdentifyScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOneFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplicatureLookup)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
