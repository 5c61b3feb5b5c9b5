// How long Stop holds the GUI thread at the extremes of the accepted sample
// rates, and the peak memory of the open behind a Play for tones at and past
// the limits. Both on SDL's disk driver, in the working directory that
// loopgap_bench.cpp's main() sets up.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/audio/wavedevice.h"
#include "tests/platform/audio/wavfixture.h"

namespace {

void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Stop and close, waiting, as the tuner's Stop does, after the tone has
// sounded for a while: the close waits for the output's last buffer.
void BM_StopWhilePlaying(benchmark::State& state) {
    const auto rate = static_cast<quint32>(state.range(0));
    wavfixture::Format f;
    f.rate = rate;
    f.channels = 2;
    f.blockAlign = 4;
    const QByteArray data(static_cast<qsizetype>(rate) * 4 * 2, '\x11');  // 2 s
    if (!wavfixture::writeFile("stop.wav", wavfixture::wavFile(f, data, quint32(data.size())))) {
        state.SkipWithError("cannot write the tone");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        ladoris::WaveDevice d;
        d.setFileName("stop.wav");
        d.open();
        d.play();
        runEventsFor(30);
        QElapsedTimer clock;
        clock.start();
        d.setNotify(false);
        d.setWait(true);
        d.stop();
        d.close();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["buffer_ms"] =
        ladoris::WaveDevice::bufferFrames(static_cast<int>(rate)) * 1000.0 / rate;
}
BENCHMARK(BM_StopWhilePlaying)
    ->Arg(8000)
    ->Arg(44100)
    ->Arg(192000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

struct MemoryCase {
    const char* name;
    std::function<QByteArray()> make;
};

QByteArray imaAdpcm(qsizetype dataBytes) {
    // Mono, blocks of 1024 bytes holding 2041 samples each.
    wavfixture::Format f{0x11, 1, 44100, 4, 1024, wavfixture::le16(2) + wavfixture::le16(2041)};
    const QByteArray data(dataBytes, '\0');
    return wavfixture::wavFile(f, data, quint32(data.size()));
}

const MemoryCase kMemoryCases[] = {
    {"tiny PCM tone (the process itself)", [] { return wavfixture::wavBytes(1); }},
    {"64 MiB file of 16-bit PCM",
     [] {
         const QByteArray data(64 * 1024 * 1024 - 44, '\x11');
         return wavfixture::wavFile({}, data, quint32(data.size()));
     }},
    {"32 MiB of A-law, 64 MiB decoded",
     [] {
         wavfixture::Format f{6, 1, 44100, 8, 1, {}};
         const QByteArray data(32 * 1024 * 1024, '\x55');
         return wavfixture::wavFile(f, data, quint32(data.size()));
     }},
    {"16 MiB of IMA ADPCM, 64 MiB decoded", [] { return imaAdpcm(16 * 1024 * 1024); }},
    {"63 MiB of IMA ADPCM (refused)", [] { return imaAdpcm(63 * 1024 * 1024); }},
    {"header claiming 4 GB of data (refused)",
     [] { return wavfixture::wavFile({}, QByteArray(64, '\x11'), 0xFFFFFFF0u); }},
};

// Peak resident memory of a process that opens the device on one tone, in MiB.
void BM_PeakMemoryPerOpen(benchmark::State& state) {
    const MemoryCase& c = kMemoryCases[state.range(0)];
    if (!wavfixture::writeFile("mem.wav", c.make())) {
        state.SkipWithError("cannot write the tone");
        return;
    }
    QByteArray out;
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(TUNER_TONE_RSS), {QStringLiteral("mem.wav")});
        p.waitForFinished(60000);
        out = p.readAllStandardOutput();
    }
    const QList<QByteArray> lines = out.split('\n');
    state.counters["peak_MiB"] = lines.value(0).toDouble() / 1024.0;
    state.SetLabel(std::string(c.name) +
                   (lines.value(1).isEmpty() ? "" : ": " + lines.value(1).toStdString()));
}
BENCHMARK(BM_PeakMemoryPerOpen)
    ->DenseRange(0, std::size(kMemoryCases) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
