// The listening tuner measured whole: the tuner window listens through SDL's
// disk driver to sound fed from a file of raw float samples at 48 kHz, and
// its reading is taken each time it has taken in what arrived. What is fed is
// the sound library's test sounds (tests/sound/signals.h), each after 0.2 s of
// silence: open strings plucked by the string model a known number of cents
// off, and an E2 made of partials whose fundamental lies 30 dB under its
// second partial.
//   BM_ListenAccuracy  every open string of three tunings at 0, ±3, ±10 and
//                      ±25 cents: the first reading after the pluck (in sound
//                      time, counted in samples that had arrived when it
//                      showed), and the worst settled reading (from 0.3 s to
//                      1.2 s after the pluck) against the detuning; fed at
//                      about ten times the speed of sound.
//   BM_ListenWeakFundamental  readings that name another note than E2, of
//                      those partials and of plucked E2s whose fundamental is
//                      as weak, to the end of their ring.
//   BM_ListenCpu       the process's CPU time while it listens for 10 s at the
//                      speed of sound, as a share of one core.
// The test sounds are in a namespace called "signals", which Qt's headers turn
// into a keyword: it is read, and named anew, before them.
#include "tests/sound/signals.h"
namespace sounds = signals;

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "platform/audio/capturedevice.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/usersettings.h"
#include "sound/pitch.h"
#include "tests/platform/audio/diskaudio.h"
#include "tuner/form2.h"
#include "tuner/tuningmeter.h"

namespace {

constexpr int kRate = ladoris::sound::kListenRate;
constexpr double kLead = 0.2;  // seconds of silence before each sound
constexpr std::size_t kOnset = static_cast<std::size_t>(kLead * kRate);

struct Reading {
    std::uint64_t frames;  // samples that had arrived when it showed
    QString note;
    double cents;
};

// Listens to `sound` in the tuner window and returns every reading it showed;
// none when the window fell behind the input. `delayMs` paces the driver
// (null: at the speed of sound).
std::vector<Reading> listenTo(const std::vector<float>& sound, const char* delayMs) {
    diskaudio::writeInput("heard.raw", sound);
    diskaudio::hear("heard.raw");
    if (delayMs != nullptr) {
        qputenv("SDL_DISKAUDIODELAY", delayMs);  // milliseconds per buffer of 512
    } else {
        qunsetenv("SDL_DISKAUDIODELAY");  // the speed of sound
    }
    std::vector<Reading> readings;
    // Waits in the event loop, as the program does, until all of it has come.
    QEventLoop loop;
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // After the window's own handler, which has taken the samples in.
    const auto connection =
        QObject::connect(Form2->Capture, &ladoris::CaptureDevice::samplesArrived, &loop, [&] {
            readings.push_back({Form2->Capture->framesArrived(), Form2->LabelNote->text(),
                                Form2->Meter->cents().value_or(0)});
            if (Form2->Capture->framesArrived() >= sound.size()) {
                loop.quit();
            }
        });
    Form2->ListenBtn->click();
    loop.exec();
    if (Form2->Capture->framesDropped() != 0) {
        readings.clear();  // the window fell behind: not a fair measurement
    }
    Form2->ListenBtn->click();
    QObject::disconnect(connection);
    return readings;
}

void makeWindow() {
    static ladoris::UserSettings settings;
    if (Form2 == nullptr) {
        Form2 = new TForm2(settings);
        ladoris::guarded([] { Form2->FormCreate(); });
        Form2->showForm();  // the listening strip is made when the window is first shown
    }
}

void BM_ListenAccuracy(benchmark::State& state) {
    makeWindow();
    const struct {
        const char* name;
        ladoris::OpenPitch tuning;
    } kTunings[] = {
        {"standard", {64, 59, 55, 50, 45, 40}},
        {"drop D", {64, 59, 55, 50, 45, 38}},
        {"open G", {62, 59, 55, 50, 43, 38}},
    };
    const double kDetunings[] = {0, 3, -3, 10, -10, 25, -25};
    std::vector<double> firstMs;
    double worstSettled = 0;
    int cases = 0, noReading = 0, wrongNote = 0, unfair = 0;
    for (auto _ : state) {
        for (const auto& t : kTunings) {
            Form2->setTuning(t.tuning);
            for (int string = 1; string <= 6; ++string) {
                const QString expected = QString::fromStdString(
                    ladoris::pitchName(t.tuning[static_cast<std::size_t>(string - 1)]));
                for (double cents : kDetunings) {
                    ++cases;
                    const auto readings =
                        listenTo(sounds::pluckedString(t.tuning, string, cents, kRate, kLead), "1");
                    if (readings.empty()) {
                        ++unfair;
                        continue;
                    }
                    bool first = true;
                    for (const Reading& r : readings) {
                        if (r.note.isEmpty()) {
                            continue;
                        }
                        const double after = (double(r.frames) - kOnset) / kRate;
                        if (r.note != expected) {
                            ++wrongNote;
                        } else if (first) {
                            firstMs.push_back(after * 1000);
                        }
                        first = false;
                        if (r.note == expected && after >= 0.3 && after <= 1.2) {
                            worstSettled = std::max(worstSettled, std::abs(r.cents - cents));
                        }
                    }
                    noReading += first ? 1 : 0;
                }
            }
        }
    }
    std::sort(firstMs.begin(), firstMs.end());
    state.counters["cases"] = cases;
    state.counters["no_reading"] = noReading;
    state.counters["wrong_note"] = wrongNote;
    state.counters["fell_behind"] = unfair;
    state.counters["worst_settled_cents"] = worstSettled;
    if (!firstMs.empty()) {
        state.counters["median_first_ms"] = firstMs[firstMs.size() / 2];
        state.counters["worst_first_ms"] = firstMs.back();
    }
}
BENCHMARK(BM_ListenAccuracy)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ListenWeakFundamental(benchmark::State& state) {
    makeWindow();
    Form2->setTuning(ladoris::kStandardTuning);
    // Two kinds of weak fundamental: partials 2 to 30 at 1 / k of the first's
    // strength, and a plucked string whose partials above the second die
    // before it, heard to the end of its ring (plucked at a fifth of its
    // length, and at a third, which leaves out the third partial).
    const std::vector<float> weak[] = {
        sounds::weakFundamentalE2(30, 0, kRate, kLead, 2.0),
        sounds::weakFundamentalString(40, 0, 0.2, 30, kRate, kLead, 3.0),
        sounds::weakFundamentalString(40, -10, 1.0 / 3.0, 30, kRate, kLead, 3.0),
    };
    int readings = 0, wrong = 0;
    for (auto _ : state) {
        for (const auto& sound : weak) {
            for (const Reading& r : listenTo(sound, "1")) {
                if (!r.note.isEmpty()) {
                    ++readings;
                    wrong += r.note != "E2" ? 1 : 0;
                }
            }
        }
    }
    state.counters["readings"] = readings;
    state.counters["not_E2"] = wrong;
}
BENCHMARK(BM_ListenWeakFundamental)->Iterations(1)->Unit(benchmark::kMillisecond);

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_ListenCpu(benchmark::State& state) {
    makeWindow();
    Form2->setTuning(ladoris::kStandardTuning);
    // The six open strings, one after another, until 10 s have been heard.
    std::vector<float> sound;
    for (int string = 6; sound.size() < 10 * kRate; string = string == 1 ? 6 : string - 1) {
        const auto p = sounds::pluckedString(ladoris::kStandardTuning, string, 0, kRate, kLead);
        sound.insert(sound.end(), p.begin(), p.end());
    }
    sound.resize(10 * kRate);
    double share = 0;
    for (auto _ : state) {
        const double cpu = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        const auto readings = listenTo(sound, nullptr);
        share = (processCpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
        state.counters["readings"] = double(readings.size());
    }
    state.counters["cpu_percent"] = share * 100;
    state.counters["seconds"] = double(sound.size()) / kRate;
}
BENCHMARK(BM_ListenCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
