#pragma once
// A wave-audio player with the command set of a classic media device: a file
// name, open, play, stop and close, each of which can be asked for a completion
// notice and told to wait, by one-shot options that the next command reaching
// the device takes up. Playback runs on SDL's audio thread; everything else,
// the completion notices included, happens on the thread that owns the object.
// SDL itself is loaded when the first audio output is made
// (platform/audio/sdllibrary.h); the file is read by platform/audio/wavefile.h.
#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/datafile.h"
#include "platform/audio/sdllibrary.h"
#include "platform/audio/wakesignal.h"

namespace ladoris {

class WaveDevice : public QObject {
    Q_OBJECT
  public:
    // The kinds of completion notice.
    enum NotifyKind {
        Successful = 1,  // the command ran to its end
        Superseded = 2,  // a later command asked for a notice of its own
        Aborted = 4,     // the command was cut short (a play by stop or close)
        Failure = 8,     // the command failed
    };
    Q_ENUM(NotifyKind)

    // The largest wave file that open() accepts is in platform/audio/wavefile.h;
    // what it may decode to, and the sample rates it may have, are in
    // platform/audio/wavecheck.h.
    // Frames per buffer of the audio output at `rate`: about 6 ms of sound (256
    // frames at 44,1 kHz), so that a replay started from a notice follows the
    // end of the previous one closely, and a close, which waits for the buffer
    // being played, returns at once. At most 8 ms at the accepted rates.
    static int bufferFrames(int rate);

    // A device on the system's SDL, or on `library` (which must outlive it).
    explicit WaveDevice(QObject* parent = nullptr);
    explicit WaveDevice(SdlLibrary& library, QObject* parent = nullptr);
    ~WaveDevice() override;
    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

    // Names the wave file (a bare name, looked up in the working directory
    // without regard to case) for the next open.
    void setFileName(const char* name);
    const std::string& fileName() const { return fileName_; }

    // The pitch at which the tones of later opens play, as a ratio to their
    // own (the A4 set over the A4 the tones were made at), kMinPitchRatio..
    // kMaxPitchRatio; a value outside is taken as the nearest end. The tone's
    // samples then run at its rate times the ratio: they are made over at the
    // file's own rate when the tone is decoded (platform/audio/resample.h), so
    // the output keeps the file's rate and the tone sounds higher (or lower)
    // and as much shorter (or longer). At 1, the default, the samples play
    // exactly as decoded; a tone made over takes about as much memory again
    // while it is made.
    static constexpr double kMinPitchRatio = 0.5;
    static constexpr double kMaxPitchRatio = 2.0;
    void setPitchRatio(double ratio);

    // One-shot options for the next command that reaches the device. Unset,
    // open, stop and close wait and ask for no notice; play asks for a notice
    // and does not wait.
    void setNotify(bool on) { notify_ = on; }
    void setWait(bool on) { wait_ = on; }

    // Closes an open device first, then reads the file and opens an audio
    // output for it, standing at its start. Raises ladoris::Error on failure;
    // no device is open then. An open that does not wait opens the file and
    // returns: reading and decoding it and making the output wait for the first
    // command that needs them (play), and a failure there is raised by that
    // command and leaves no device open. Failures: the end-of-play signal (an
    // eventfd) cannot be made; the file cannot be opened, is no regular file or
    // is too large; its header fails checkWave() (a rate out of range, a file
    // cut off inside its data, too long once decoded); the audio library cannot
    // be had; SDL cannot decode the file or has no output.
    void open();
    // Plays from the current position to the end; from the end it first seeks
    // to the start. Raises "No MCI device open" when no device is open.
    void play();
    // Stops playback, keeping the position. Raises "No MCI device open" when no
    // device is open.
    void stop();
    // Closes the device if one is open, else does nothing.
    void close();

    bool isOpen() const { return open_; }
    bool isPlaying() const;
    // Position and length in sample frames.
    std::uint32_t position() const;
    std::uint32_t length();

  signals:
    // Completion notice of a command issued with the notify option; always
    // delivered through the event loop, never from inside a command.
    //
    // A play that asks for a notice, issued while a notice is being delivered,
    // takes over the notice a running play still owes instead of reporting
    // that play superseded. A receiver that plays on every notice would
    // otherwise be told at once that its own play was superseded, play again,
    // and so on without end, one notice per turn of the event loop.
    void notify(int kind);

  private:
    struct Options {
        bool notify;
        bool wait;
    };
    Options takeOptions(bool defaultNotify, bool defaultWait);
    void requireOpen() const;
    // Makes the end-of-play signal if there is none yet.
    void makeWakeSignal();
    // Makes the audio output of an open device that has none yet.
    void prepareOutput();
    // Decodes `bytes` (the content of the file `name`) and opens an audio
    // output for them, standing at the start. Releases `bytes` once decoded.
    void makeOutput(std::string bytes, const std::string& name);
    // Makes the decoded samples over at pitchRatio_ (see setPitchRatio).
    void resample(int format, int channels, const std::string& name);
    void freeSamples();
    void closeDevice();
    // Settles the notice a play is still owed: `kind`, or Successful if it has
    // already run to its end.
    void settlePlayNotice(int kind);
    void postNotice(int kind);
    void deliverNotice(int kind);
    void onPlaybackEnded();

    static void audioCallback(void* self, std::uint8_t* stream, int len);

    std::string fileName_;
    std::optional<bool> notify_;
    std::optional<bool> wait_;

    bool open_ = false;
    double pitchRatio_ = 1.0;
    // The file of an open device that has no output yet, with its name as given.
    DataFile pendingFile_;
    std::string pendingName_;
    SdlLibrary& sdl();
    SdlLibrary* library_ = nullptr;  // null: the system's, loaded when first needed
    bool sdlStarted_ = false;
    // Decoded audio in the output's format, as SDL's loader returned it, or
    // made over at another pitch.
    WaveSamples samples_;
    std::vector<std::uint8_t> resampled_;
    std::size_t sampleBytes_ = 0;  // whole frames only
    std::size_t frameBytes_ = 1;

    // What the audio callback reads; it touches nothing else.
    struct Playback;
    std::unique_ptr<Playback> pb_;
    std::unique_ptr<WakeSignal> playEnded_;  // the callback's signal at the end of a play
    AudioDevice device_;                     // the audio output, none until it is made

    std::uint64_t lastPlayId_ = 0;
    std::uint64_t noticePlayId_ = 0;  // a play that still owes its notice
    int delivering_ = 0;              // notices being delivered just now
};

}  // namespace ladoris
