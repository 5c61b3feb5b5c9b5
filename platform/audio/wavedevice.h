#pragma once
// A wave-audio player with the command set of a classic media device: a file
// name, open, play, stop and close, each of which can be asked for a completion
// notice and told to wait, by one-shot options that the next command reaching
// the device takes up. Playback runs on SDL's audio thread; everything else,
// the completion notices included, happens on the thread that owns the object.
// SDL itself is loaded when the first audio output is made.
#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;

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

    // Largest wave file that open() accepts.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
    // Frames per buffer of the audio output; small, so that a replay started
    // from a notice follows the end of the previous one closely.
    static constexpr int kBufferFrames = 256;

    explicit WaveDevice(QObject* parent = nullptr);
    ~WaveDevice() override;
    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

    // Names the wave file (a bare name, looked up in the working directory
    // without regard to case) for the next open.
    void setFileName(const char* name);
    const std::string& fileName() const { return fileName_; }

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
    // command and leaves no device open.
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
    void notify(int kind);

  private:
    struct Options {
        bool notify;
        bool wait;
    };
    Options takeOptions(bool defaultNotify, bool defaultWait);
    void requireOpen() const;
    // Makes the audio output of an open device that has none yet.
    void prepareOutput();
    // Decodes `bytes` and opens an audio output for them, standing at the start.
    void makeOutput(const std::string& bytes);
    void closeDevice();
    // Settles the notice a play is still owed: `kind`, or Successful if it has
    // already run to its end.
    void settlePlayNotice(int kind);
    void postNotice(int kind);
    void onPlaybackEnded();

    static void audioCallback(void* self, std::uint8_t* stream, int len);

    std::string fileName_;
    std::optional<bool> notify_;
    std::optional<bool> wait_;

    bool open_ = false;
    // The file of an open device that has no output yet, with its name as given.
    struct PendingFile {
        int fd = -1;
        std::string name;
    };
    PendingFile pending_;
    std::uint32_t device_ = 0;  // the audio output, 0 until it is made
    bool sdlStarted_ = false;
    std::vector<std::uint8_t> samples_;  // decoded audio in the output's format
    std::size_t frameBytes_ = 1;

    // What the audio callback reads; it touches nothing else.
    struct Playback;
    std::unique_ptr<Playback> pb_;
    int wakeFd_ = -1;  // eventfd the callback signals at the end of a play

    std::uint64_t lastPlayId_ = 0;
    std::uint64_t noticePlayId_ = 0;  // a play that still owes its notice
    QSocketNotifier* wakeNotifier_ = nullptr;
};

}  // namespace ladoris
