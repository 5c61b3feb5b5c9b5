#pragma once
// Sound from the system's default audio input, as one channel of 32-bit float
// samples at the rate asked for (SDL converts from whatever the device gives).
// SDL's audio thread puts each buffer of kBufferFrames into a ring of
// kRingFrames and wakes the owner's thread (platform/audio/wakesignal.h);
// there samplesArrived() is sent through the event loop, and take() moves what
// has arrived out of the ring. SDL is loaded at the first start()
// (platform/audio/sdllibrary.h), never before.
//
// An input can stall: its driver holds SDL's audio thread and no samples come
// (a sound server that hangs, a pipe nobody writes). stalled() then says so
// after kStallTime, and stop() never waits for that thread: SDL cannot close a
// device without waiting for its thread, so the device is closed on a thread
// of its own, and one that has not closed within kClosePatience (at once, for
// one known to stall) is left to close by itself if its driver ever lets go.
// Such an input keeps SDL's audio started to the end of the program; a new
// start opens another.
//
// With SDL's disk driver the input is the file SDL_DISKAUDIOFILEIN, read as raw
// samples of that format; at its end the input goes on in silence.
#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/sdllibrary.h"
#include "platform/audio/wakesignal.h"

namespace ladoris {

class CaptureDevice : public QObject {
    Q_OBJECT
  public:
    // 10.7 ms at 48 kHz: what SDL hands over at a time.
    static constexpr int kBufferFrames = 512;
    // 1.4 s at 48 kHz. What arrives while the ring is full is dropped (a
    // thread that has not taken anything for that long), and counted.
    static constexpr std::size_t kRingFrames = std::size_t{1} << 16;
    // A running input that has brought nothing for this long has stalled.
    static constexpr std::chrono::milliseconds kStallTime{200};
    // How long stop() waits for an input that has not been seen to stall to
    // close: a working one closes within a buffer or two.
    static constexpr std::chrono::milliseconds kClosePatience{250};

    // An input on the system's SDL, or on `library` (which must outlive it).
    explicit CaptureDevice(QObject* parent = nullptr);
    explicit CaptureDevice(SdlLibrary& library, QObject* parent = nullptr);
    ~CaptureDevice() override;
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    // Opens the default input at `rate` hertz and starts it, with nothing to
    // take yet; a running input is stopped first. Raises ladoris::Error and leaves the input
    // stopped:
    //   the audio library's text ("Cannot load the audio library ...");
    //   "Cannot open the audio input: " and SDL's text (no input device, no
    //   driver, a device that refuses to open);
    //   "Cannot open the audio input: " and the system's text (no descriptor
    //   left for the wake-up signal).
    void start(int rate);
    // Stops the input, as described above; what arrived before can still be
    // taken, until the next start. Does nothing when the input is stopped.
    void stop();
    bool isRunning() const { return device_ != nullptr; }
    // Running, and nothing has arrived for kStallTime.
    bool isStalled() const { return isRunning() && stalled_; }

    // Appends the samples that have arrived since the last take, oldest
    // first, to `out`, and returns how many. Raises ladoris::Error "The audio
    // input has stopped" once the system has given the input up (a device
    // unplugged, a sound server gone), after stopping it.
    std::size_t take(std::vector<float>& out);

    // Samples the input has delivered since start(), taken or not, and those
    // of them dropped because the ring was full.
    std::uint64_t framesArrived() const;
    std::uint64_t framesDropped() const;

  signals:
    // Samples have arrived: one signal for any number of buffers.
    void samplesArrived();
    // Nothing has arrived for kStallTime: once a stall, which ends with the
    // next samplesArrived().
    void stalled();

  private:
    // What the audio callback reads, made for each start: the ring, its
    // counts, and whether the input still runs. It lives as long as the
    // device may call back, past stop() for an input left to close by itself.
    struct Input;

    SdlLibrary& sdl();
    void watchForStalls();
    void arrived();
    static void audioCallback(void* input, std::uint8_t* stream, int len);

    SdlLibrary* library_ = nullptr;  // null: the system's, loaded when first needed
    std::unique_ptr<WakeSignal> wake_;
    std::shared_ptr<Input> input_;
    DefaultDevice device_;
    QTimer stallWatch_;               // runs out kStallTime after the last samples
    std::uint64_t framesAtWake_ = 0;  // framesArrived() when they were last seen
    bool stalled_ = false;
};

}  // namespace ladoris
