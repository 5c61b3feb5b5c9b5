#include "platform/core/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/error.h"

namespace ladoris {
namespace {
constexpr size_t kChunk = 64 * 1024;
constexpr int kCtrlZ = 26;
}  // namespace

std::string ioErrorMessage(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return "File not found";
        case EACCES:
        case EPERM:
        case EISDIR:
            return "File access denied";
        default:
            return "I/O error " + std::to_string(err);
    }
}

TextFile::~TextFile() { close(); }

bool TextFile::open(const std::filesystem::path& path) {
    close();
    openError_.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        openError_ = ioErrorMessage(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        openError_ = ioErrorMessage(EACCES);
        return false;
    }
    // O_NONBLOCK stays set: it has no effect on the reads of a regular file.
    fd_ = fd;
    buf_.resize(kChunk);
    pos_ = len_ = 0;
    return true;
}

void TextFile::openOrThrow(const std::filesystem::path& path) {
    if (!open(path)) {
        throw Error(openError_);
    }
}

void TextFile::openBytes(std::string bytes) {
    close();
    buf_.assign(bytes.begin(), bytes.end());
    pos_ = 0;
    len_ = buf_.size();
    memory_ = true;
}

void TextFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    memory_ = false;
    pos_ = len_ = 0;
}

bool TextFile::fill() {
    if (pos_ < len_) {
        return true;
    }
    if (fd_ < 0) {
        return false;
    }
    for (;;) {
        ssize_t n = ::read(fd_, buf_.data(), buf_.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Error(ioErrorMessage(errno));
        }
        pos_ = 0;
        len_ = static_cast<size_t>(n);
        return n > 0;
    }
}

int TextFile::peek() {
    if (!fill()) {
        return -1;
    }
    return static_cast<unsigned char>(buf_[pos_]);
}

bool TextFile::eof() {
    int c = peek();
    return c < 0 || c == kCtrlZ;
}

std::string TextFile::readLine() {
    std::string line;
    readLine(line);
    return line;
}

void TextFile::readLine(std::string& line) {
    line.clear();
    for (;;) {
        if (!fill()) {
            return;
        }
        if (buf_[pos_] == static_cast<char>(kCtrlZ)) {
            return;  // Ctrl-Z stays: it ends the file
        }
        // Find the end of the line in the buffered bytes in one go.
        const char* start = buf_.data() + pos_;
        size_t n = len_ - pos_;
        const void* cr = std::memchr(start, '\r', n);
        size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - start) : n;
        if (const void* z = std::memchr(start, kCtrlZ, end)) {
            end = static_cast<size_t>(static_cast<const char*>(z) - start);
        }
        line.append(start, end);
        pos_ += end;
        if (pos_ < len_) {
            if (buf_[pos_] == static_cast<char>(kCtrlZ)) {
                return;  // Ctrl-Z stays: it ends the file
            }
            ++pos_;  // the CR
            if (peek() == '\n') {
                ++pos_;
            }
            return;
        }
    }
}

}  // namespace ladoris
