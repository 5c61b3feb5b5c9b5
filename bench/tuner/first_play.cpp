// The first play of a process on a sound output, which loads SDL and opens the
// device, timed to its first sample (bench/tuner/timedplay.h); prints the
// milliseconds. Run afresh by tuner_bench for every measurement.
#include <QCoreApplication>
#include <cstdio>

#include "bench/tuner/timedplay.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    double ms = -1;
    try {
        ladoris::SoundOutput output;
        ms = timedplay::playToFirstSample(output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}
