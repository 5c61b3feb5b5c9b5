// The loop gap of the tuner: the silence between the end of one repetition of
// a tone and the start of the next, read from what SDL's disk driver wrote
// while the tuner window looped a tone. Reported as counters, in milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/wavedevice.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/usersettings.h"
#include "tests/platform/audio/wavfixture.h"
#include "tuner/form2.h"

namespace {

constexpr int kToneFrames = 4000;  // not a whole number of output buffers
constexpr int kRepetitions = 21;   // 20 gaps

QString g_out;

void runEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Gaps, in frames, between the last sample of each repetition and the first
// of the next.
std::vector<int> loopGaps(const std::vector<int16_t>& s, int tone) {
    const int16_t first = static_cast<int16_t>(tone * wavfixture::kFrames);
    const int16_t last = static_cast<int16_t>(first + kToneFrames - 1);
    std::vector<int> gaps;
    long lastEnd = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == first && lastEnd >= 0) {
            gaps.push_back(static_cast<int>(static_cast<long>(i) - lastEnd - 1));
        } else if (s[i] == last) {
            lastEnd = static_cast<long>(i);
        }
    }
    return gaps;
}

void BM_TunerLoopGap(benchmark::State& state) {
    std::vector<double> gapsMs;
    for (auto _ : state) {
        ladoris::UserSettings settings;
        Form2 = new TForm2(settings);
        ladoris::guarded([] { Form2->FormCreate(); });
        runEvents(100);  // the window waits for the user; the open's notice comes
        int ended = 0;
        QObject::connect(Form2->MCIEx, &ladoris::WaveDevice::notify, Form2, [&ended] { ++ended; });
        ladoris::guarded([] { Form2->PlayBtnClick(); });
        // Until the last repetition has started; the output runs at about the
        // speed of the sound, slower when the machine is busy.
        QElapsedTimer clock;
        clock.start();
        while (ended < kRepetitions - 1 && clock.elapsed() < 60000) {
            runEvents(20);
        }
        runEvents(50);
        ladoris::guarded([] { Form2->StopBtnClick(); });
        delete Form2;
        Form2 = nullptr;
        const auto gaps = loopGaps(wavfixture::readSamples(g_out), 1);
        for (size_t i = 0; i < gaps.size() && i < kRepetitions - 1; ++i) {
            gapsMs.push_back(gaps[i] * 1000.0 / wavfixture::kRate);
        }
    }
    if (gapsMs.empty()) {
        state.SkipWithError("no repetition found in the output");
        return;
    }
    std::sort(gapsMs.begin(), gapsMs.end());
    state.counters["gaps"] = static_cast<double>(gapsMs.size());
    state.counters["median_gap_ms"] = gapsMs[gapsMs.size() / 2];
    state.counters["max_gap_ms"] = gapsMs.back();
    state.counters["min_gap_ms"] = gapsMs.front();
}
BENCHMARK(BM_TunerLoopGap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
        return 1;
    }
    g_out = dir.filePath("out.raw");
    // The user's own settings (A4) play no part.
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", g_out.toLocal8Bit());
    if (!wavfixture::writeFile(dir.filePath("1.wav"), wavfixture::wavBytes(1, kToneFrames))) {
        return 1;
    }
    ladoris::setErrorBoxHandler(
        [](const QString&, const QString& text) { qWarning("error box: %s", qPrintable(text)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
