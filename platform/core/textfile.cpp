#include "platform/core/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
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
    for (;;) {
        if (!fill()) {
            return line;
        }
        // Scan the buffered bytes for the end of the line in one go.
        size_t start = pos_;
        while (pos_ < len_) {
            char c = buf_[pos_];
            if (c == '\r' || c == static_cast<char>(kCtrlZ)) {
                break;
            }
            ++pos_;
        }
        line.append(buf_.data() + start, pos_ - start);
        if (pos_ < len_) {
            if (buf_[pos_] == static_cast<char>(kCtrlZ)) {
                return line;  // Ctrl-Z stays: it ends the file
            }
            ++pos_;  // the CR
            if (peek() == '\n') {
                ++pos_;
            }
            return line;
        }
    }
}

}  // namespace ladoris
