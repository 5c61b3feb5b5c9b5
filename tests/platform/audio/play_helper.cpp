// Plays the wave file named on the command line in a loop, as the tuner does,
// and says "playing" once the tone has started. Used to check that signals
// still end a process while a tone plays.
#include <QCoreApplication>
#include <cstdio>

#include "platform/audio/wavedevice.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    ladoris::WaveDevice device;
    QObject::connect(&device, &ladoris::WaveDevice::notify, &device, [&device] { device.play(); });
    try {
        device.setFileName(argv[1]);
        device.open();
        device.play();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("playing\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
