#pragma once
// A player of sound that is made while it plays: a source renders 16-bit
// signed mono samples at 44,100 Hz on SDL's audio thread, a buffer of
// kBufferFrames (5.8 ms) at a time, so that the first samples of a play reach
// the device within a buffer or two of play().
//
// The output is an SDL audio device of its own, opened at the first play and
// kept until the player goes; a tone of the tuner's wave device, on its own
// device, keeps sounding beside it (the system mixes the two). SDL is loaded
// at the first play (platform/audio/sdllibrary.h). The player knows nothing of
// what it plays: a source is anything with render() and fadeOut().
#include <QObject>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/sdllibrary.h"

namespace ladoris {

// Sound rendered on the audio thread. Neither function may block, allocate
// much or touch the GUI: they run while the device waits for its samples.
class PcmSource {
  public:
    virtual ~PcmSource() = default;
    // Writes up to `frames` samples into `out`; fewer than `frames` means the
    // sound has ended (the rest of the buffer is silence) and the source is
    // not asked again.
    virtual std::size_t render(std::int16_t* out, std::size_t frames) = 0;
    // Asks for a short fade to silence (a few milliseconds), after which
    // render() ends the sound.
    virtual void fadeOut() = 0;
};

class SoundOutput : public QObject {
    Q_OBJECT
  public:
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 256;

    // An output on the system's SDL, or on `library` (which must outlive it).
    explicit SoundOutput(QObject* parent = nullptr);
    explicit SoundOutput(SdlLibrary& library, QObject* parent = nullptr);
    // Closes the device at once: a sound that still plays is cut.
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Plays `source`. A sound that plays is faded out first (no click) and
    // `source` follows it at once; one that was waiting for such a fade is
    // dropped unheard. A null source only fades out what plays. Raises
    // ladoris::Error when the audio library cannot be had ("Cannot load the
    // audio library ...", every time, the library being tried once) or SDL
    // has no audio output (SDL's text); nothing is played then, and a later
    // play tries the output again.
    void play(std::unique_ptr<PcmSource> source);

    // True while a source renders, or waits to.
    bool isPlaying() const;

    // When the audio thread last asked a source for its first samples, that is
    // when the first sample of the latest sound to start was handed to the
    // device; the clock's zero before any has.
    std::chrono::steady_clock::time_point lastStart() const;

  private:
    SdlLibrary& sdl();
    void openDevice();
    static void audioCallback(void* self, std::uint8_t* stream, int len);

    SdlLibrary* library_ = nullptr;  // null: the system's, loaded when first needed
    DefaultDevice device_;

    // What the audio thread reads and writes, under SDL's device lock: the
    // source that renders and the one that follows it.
    PcmSource* current_ = nullptr;
    PcmSource* next_ = nullptr;
    bool fading_ = false;   // current_ was asked to fade out
    bool started_ = false;  // current_ has been asked for samples
    std::atomic<std::chrono::steady_clock::rep> lastStart_{0};
    std::atomic<bool> busy_{false};
    // Every source handed over and not yet released; released on the GUI
    // thread, at the next play, once the audio thread has let it go.
    std::vector<std::unique_ptr<PcmSource>> owned_;
};

}  // namespace ladoris
