#pragma once
// One play on a sound output, timed from play() to the moment the source is
// first asked for samples on SDL's audio thread: the first sample handed to
// the device. Shared by tuner_bench and its helper tuner_first_play.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

#include "platform/audio/soundoutput.h"

namespace timedplay {

using Clock = std::chrono::steady_clock;

// 50 ms of a quiet square wave; notes when it is first asked for samples.
class TimedSource : public ladoris::PcmSource {
  public:
    std::size_t render(std::int16_t* out, std::size_t frames) override {
        if (!started_.load()) {
            first_ = Clock::now();
            started_.store(true);
        }
        const std::size_t n = std::min(frames, left_);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = ((left_ - i) / 50) % 2 != 0 ? 1000 : -1000;
        }
        left_ -= n;
        return n;
    }
    void fadeOut() override { left_ = std::min<std::size_t>(left_, 220); }
    std::atomic<bool> started_{false};
    Clock::time_point first_;

  private:
    std::size_t left_ = 2205;
};

// Plays a timed source on `output`, lets it end, and returns the milliseconds
// from play() to its first render; negative when it never came.
inline double playToFirstSample(ladoris::SoundOutput& output) {
    auto source = std::make_unique<TimedSource>();
    TimedSource* s = source.get();
    const Clock::time_point start = Clock::now();
    output.play(std::move(source));
    QElapsedTimer wait;
    wait.start();
    while (!s->started_.load() && wait.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    if (!s->started_.load()) {
        return -1;
    }
    const double ms = std::chrono::duration<double, std::milli>(s->first_ - start).count();
    while (output.isPlaying() && wait.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return ms;
}

}  // namespace timedplay
