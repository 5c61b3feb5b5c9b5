// Opens the wave device on the tone named on the command line, waiting, as a
// Play does (read, check, decode, open the output), closes it, and prints the
// process's peak resident memory in KiB, then the open's error if there was one.
// The peak is VmHWM, which starts afresh with the program; getrusage's figure
// would carry over the peak of the process that started it.
#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/audio/wavedevice.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    std::string error;
    {
        ladoris::WaveDevice device;
        device.setFileName(argv[1]);
        try {
            device.open();
        } catch (const std::exception& e) {
            error = e.what();
        }
        device.close();
    }
    long peakKib = -1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            peakKib = std::stol(line.substr(6));
        }
    }
    std::printf("%ld\n%s\n", peakKib, error.c_str());
    return 0;
}
