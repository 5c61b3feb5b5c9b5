#pragma once
// Everything the tuner window knows between events, free of any GUI type: the
// string chosen and whether its tone plays, what listening hears, A4, and
// which of the window's controls are enabled. The window (tuner/form2.h)
// passes each event on and then shows what the model holds; the model drives
// the tone player and the audio input through the interfaces below, in the
// order the window has always used them.
//
// The tuner is in one of three states:
//   Idle       no tone plays and nothing is heard;
//   Playing    the chosen string's tone plays, from Play until Stop, and
//              starts again each time the player says it has ended;
//   Listening  the input is heard, from the moment Слушать goes down until it
//              comes up, the window hides, Play is pressed, or the input fails.
// No listening while a tone plays (the microphone would hear the speaker):
// listening is offered exactly when Play is, and Play ends it first.
//
// Play, Stop, Close and the string list are set by the handlers step by step,
// in two arrangements (Idle: all but Stop; Playing: Stop alone), so that a
// handler that fails on the way leaves them as far as it got: a Play whose
// open fails leaves the Playing arrangement with no tone playing; a first
// tone that cannot be opened at creation leaves every control enabled, and the
// first Play then runs Stop, whose stop fails with "No MCI device open".
//
// While listening, every batch of samples is held to full scale (-1..1) and
// fed to the pitch tracker, whose steady pitch is read against A4 in the data
// folder's tuning; an input that has brought nothing for a while (the window
// says when) leaves nothing read.
#include <optional>
#include <string>
#include <vector>

#include "model/tunerreading.h"
#include "sound/pitch.h"
#include "theory/tuning.h"

namespace ladoris {

// The player of the reference tones: the commands of a classic media device,
// as platform/audio/wavedevice.h states them (the window's is that device).
// Every command may raise ladoris::Error.
class TonePlayer {
  public:
    virtual ~TonePlayer() = default;
    virtual void setFileName(const char* name) = 0;
    // Tones opened after it play at `ratio` of their own pitch.
    virtual void setPitchRatio(double ratio) = 0;
    virtual void setNotify(bool on) = 0;
    virtual void setWait(bool on) = 0;
    virtual void open() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
};

// The audio input listened to, as platform/audio/capturedevice.h states it.
class SoundInput {
  public:
    virtual ~SoundInput() = default;
    // Raises ladoris::Error when no input can be had.
    virtual void start(int rate) = 0;
    virtual void stop() = 0;
    // Appends what has arrived to `out`; raises ladoris::Error once the input
    // has failed (after stopping it).
    virtual void take(std::vector<float>& out) = 0;
};

enum class TunerState { Idle, Playing, Listening };

// Which of the window's controls are enabled.
struct TunerControls {
    bool play = true;
    bool stop = true;
    bool close = true;
    bool list = true;
    bool listen = true;
    bool operator==(const TunerControls&) const = default;
};

class TunerModel {
  public:
    static constexpr int kStrings = 6;
    // A tone's file name: "1.wav" to "6.wav" and NULs, always written whole.
    using WaveName = char[260];

    // With the user's A4 in hertz and standard tuning; nothing is driven yet.
    // Every control is enabled, as the window makes them.
    TunerModel(TonePlayer& player, SoundInput& input, int a4);

    // The window's creation: no tone, the first string chosen, and the player
    // opened on its tone without waiting, with a notice; then Stop disabled.
    void create();
    // The string at list item `index` chosen (0..5; any other value changes
    // nothing); the player is not touched: the next Play opens its tone.
    void chooseString(int index);
    // Play: Stop first if Stop is enabled; the Playing arrangement; the chosen
    // tone opened at A4 / kTonesA4 of its pitch and played with a notice.
    void play();
    // Stop: the Idle arrangement; the tone stopped and the player closed,
    // waiting, without a notice.
    void stop();
    // The player's notice that a command ended: while a tone plays, it plays
    // again from its start.
    void noticeArrived();
    // The window goes: an open player is closed, waiting.
    void end();

    // Слушать down or up. Down starts the input, unless listening is not
    // offered now (then nothing happens); up, or a window that hides, stops it.
    void listen(bool on);
    void stopListening();
    // The input has samples to take; a failure of the input ends listening
    // and is raised.
    void samplesArrived();
    // The input has brought nothing for a while: what was heard is forgotten.
    void inputStalled();

    void setA4(int hertz) { a4_ = hertz; }
    int a4() const { return a4_; }
    void setTuning(const OpenPitch& tuning) { tuning_ = tuning; }
    const OpenPitch& tuning() const { return tuning_; }

    TunerState state() const { return state_; }
    bool playing() const { return state_ == TunerState::Playing; }
    bool listening() const { return state_ == TunerState::Listening; }
    TunerControls controls() const;
    const WaveName& waveName() const { return waveName_; }

    // The steady pitch heard, worded; none while nothing steady is heard.
    const std::optional<TunerReading>& reading() const { return reading_; }
    // What the meter says: the reading in words; "Тон не слышен" while
    // listening hears nothing steady; nothing when not listening.
    std::string spoken() const;

  private:
    // No listening while a tone plays: listening is offered exactly when
    // Play is enabled.
    bool listeningOffered() const { return arrangement_.play; }
    void giveFileName();

    TonePlayer& player_;
    SoundInput& input_;
    int a4_;
    OpenPitch tuning_ = kStandardTuning;
    TunerState state_ = TunerState::Idle;
    TunerControls arrangement_;  // of Play, Stop, Close and the list
    WaveName waveName_ = {};
    std::optional<sound::PitchTracker> tracker_;  // made when listening starts
    std::vector<float> heard_;                    // what the last samples brought
    std::optional<TunerReading> reading_;
};

}  // namespace ladoris
