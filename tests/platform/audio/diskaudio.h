#pragma once
// What the audio tests share about SDL's disk driver, which reads what an
// input hears from the file SDL_DISKAUDIOFILEIN (raw samples of the format
// asked for) and writes what plays into SDL_DISKAUDIOFILE; and whether SDL has
// been loaded yet.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <vector>

namespace diskaudio {

// Writes `samples` as the raw 32-bit floats the input reads.
inline bool writeInput(const QString& path, const std::vector<float>& samples) {
    QFile f(path);
    const auto bytes = static_cast<qint64>(samples.size() * sizeof(float));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(reinterpret_cast<const char*>(samples.data()), bytes) == bytes;
}

// The input hears the file `path` from the next start on.
inline void hear(const QString& path) {
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(path));
}

inline bool sdlLoaded() {
    return ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr;
}

// Delivers what a device has posted: a notice it owes has arrived after this.
inline void deliverPosted() {
    QCoreApplication::sendPostedEvents();
}

// An input that stalls: a FIFO that holds `samples` (up to about 5 s at
// 48 kHz) and then nothing, as its writer stays open without writing. The
// driver's audio thread then waits in its read until the writer goes, with the
// object or at end().
class StalledInput {
  public:
    StalledInput(const QString& path, const std::vector<float>& samples) {
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) != 0) {
            return;
        }
        // Open for reading too, so that the open does not wait for a reader.
        fd_ = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            return;
        }
        ::fcntl(fd_, F_SETPIPE_SZ, 1 << 20);
        const auto bytes = static_cast<ssize_t>(samples.size() * sizeof(float));
        valid_ = ::write(fd_, samples.data(), static_cast<size_t>(bytes)) == bytes;
    }
    ~StalledInput() { end(); }
    StalledInput(const StalledInput&) = delete;
    StalledInput& operator=(const StalledInput&) = delete;

    // The FIFO holds all of the samples.
    bool isValid() const { return valid_; }
    // The writer goes: the reader comes to the end, and the input goes on in
    // silence.
    void end() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

  private:
    int fd_ = -1;
    bool valid_ = false;
};

}  // namespace diskaudio
