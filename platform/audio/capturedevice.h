#pragma once
// Sound from the system's default audio input, as one channel of 32-bit float
// samples at the rate asked for (SDL converts from whatever the device gives).
// SDL's audio thread puts each buffer of kBufferFrames into a ring of
// kRingFrames and wakes the owner's thread through an eventfd; there
// samplesArrived() is sent through the event loop, and take() moves what has
// arrived out of the ring. No timer is involved. SDL is loaded at the first
// start() (platform/audio/sdllibrary.h), never before.
//
// With SDL's disk driver the input is the file SDL_DISKAUDIOFILEIN, read as raw
// samples of that format; at its end the input goes on in silence.
#include <QObject>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/sdllibrary.h"

class QSocketNotifier;

namespace ladoris {

class CaptureDevice : public QObject {
    Q_OBJECT
  public:
    // 10.7 ms at 48 kHz: what SDL hands over at a time.
    static constexpr int kBufferFrames = 512;
    // 1.4 s at 48 kHz. What arrives while the ring is full is dropped (a
    // thread that has not taken anything for that long), and counted.
    static constexpr std::size_t kRingFrames = std::size_t{1} << 16;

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
    // Stops and closes the input; what arrived before can still be taken,
    // until the next start. Does nothing when the input is stopped.
    void stop();
    bool isRunning() const { return device_ != 0; }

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

  private:
    SdlLibrary& sdl();
    void makeWakeSignal();
    static void audioCallback(void* self, std::uint8_t* stream, int len);

    SdlLibrary* library_ = nullptr;  // null: the system's, loaded when first needed
    std::uint32_t device_ = 0;
    int wakeFd_ = -1;
    QSocketNotifier* wakeNotifier_ = nullptr;

    // The ring: the audio thread writes and moves `written_` on, the owner's
    // thread reads and moves `read_` on; each index only grows.
    std::unique_ptr<float[]> ring_;
    std::atomic<std::uint64_t> written_{0};
    std::atomic<std::uint64_t> read_{0};
    std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace ladoris
