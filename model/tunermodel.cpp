/*
 * Drives the tuner's tone player and sound input from the window's events and keeps what the
 * window shows. Play, Stop, Close and the string list switch between two fixed arrangements, and
 * Слушать is offered whenever Play is. Listening makes a fresh pitch tracker, feeds it each
 * clamped batch of samples, and words its frequency against A4 and the tuning.
 */
#include "model/tunermodel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/scopeguard.h"

namespace ladoris {

namespace {

// The tone of each string: a five-character file name followed by NULs.
constexpr TunerModel::WaveName kWaveNames[TunerModel::kStrings] = {"1.wav", "2.wav", "3.wav",
                                                                   "4.wav", "5.wav", "6.wav"};

// Fields in order play, stop, close, list: Idle enables all but Stop, Playing only Stop; listen is
// worked out in controls().
constexpr TunerControls kIdle{true, false, true, true};
constexpr TunerControls kPlaying{false, true, false, false};

// Samples past full scale, as a float input may bring, held to it; what is
// not a finite number stays so (the tracker takes it as 0).
void holdToFullScale(std::vector<float>& samples) {
    for (float& s : samples) {
        if (std::isfinite(s)) {
            s = std::clamp(s, -1.0f, 1.0f);
        }
    }
}

}  // namespace

TunerModel::TunerModel(TonePlayer& player, SoundInput& input, int a4)
    : player_(player), input_(input), a4_(a4) {}

TunerControls TunerModel::controls() const {
    TunerControls c = arrangement_;
    c.listen = listeningOffered();
    return c;
}

void TunerModel::giveFileName() {
    // strnlen stops at the first NUL or at the buffer's end, so the player gets "1.wav" without
    // the trailing NULs.
    const std::string name(waveName_, strnlen(waveName_, sizeof waveName_));
    player_.setFileName(name.c_str());
}

void TunerModel::create() {
    state_ = TunerState::Idle;
    std::memcpy(waveName_, kWaveNames[0], sizeof waveName_);
    giveFileName();
    player_.setWait(false);
    player_.setNotify(true);
    player_.open();
    arrangement_.stop = false;
}

void TunerModel::chooseString(int index) {
    if (index >= 0 && index < kStrings) {
        std::memcpy(waveName_, kWaveNames[index], sizeof waveName_);
    }
}

void TunerModel::play() {
    stopListening();  // the microphone would hear the speaker
    // Stop is enabled in the Playing arrangement or before create() has finished, so the player is
    // stopped and closed before it is opened again.
    if (arrangement_.stop) {
        stop();
    }
    arrangement_ = kPlaying;
    giveFileName();
    player_.setPitchRatio(a4_ / kTonesA4);
    player_.open();
    player_.setWait(false);
    player_.setNotify(true);
    player_.play();
    state_ = TunerState::Playing;
}

void TunerModel::stop() {
    arrangement_ = kIdle;
    player_.setNotify(false);
    player_.setWait(true);
    player_.stop();
    player_.close();
    // Only a playing tuner falls back to Idle; a listening one keeps listening.
    if (playing()) {
        state_ = TunerState::Idle;
    }
}

void TunerModel::noticeArrived() {
    // Playing again on each notice makes the tone loop until Stop leaves the Playing state.
    if (playing()) {
        player_.play();
    }
}

void TunerModel::end() {
    player_.setWait(true);
    player_.close();
}

void TunerModel::listen(bool on) {
    if (!on) {
        stopListening();
        return;
    }
    // Already listening, or Play disabled: nothing is started twice or while a tone plays.
    if (listening() || !listeningOffered()) {
        return;
    }
    input_.start(sound::kListenRate);
    tracker_.emplace(sound::kListenRate);  // afresh for each listening
    reading_.reset();
    state_ = TunerState::Listening;
}

void TunerModel::stopListening() {
    if (!listening()) {
        return;
    }
    // The state goes Idle before input_.stop(), so a stop that raises still leaves listening
    // ended.
    state_ = TunerState::Idle;
    reading_.reset();
    tracker_.reset();
    input_.stop();
}

void TunerModel::samplesArrived() {
    if (!listening()) {
        return;
    }
    heard_.clear();
    {
        const ScopeFail failed([this] { stopListening(); });
        input_.take(heard_);
    }
    holdToFullScale(heard_);
    tracker_->feed(heard_.data(), heard_.size());
    const std::optional<double> frequency = tracker_->frequency();
    // With no steady frequency the reading is cleared, so spoken() falls back to the not-heard
    // text.
    reading_ = frequency ? std::optional(tunerReading(*frequency, a4_, tuning_)) : std::nullopt;
}

void TunerModel::inputStalled() {
    if (listening()) {
        tracker_->reset();
        reading_.reset();
    }
}

std::string TunerModel::spoken() const {
    if (reading_) {
        return reading_->spoken;
    }
    return listening() ? "Тон не слышен" : "";
}

}  // namespace ladoris
