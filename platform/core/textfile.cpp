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

TextFile::~TextFile() {
    close();
}

bool TextFile::open(const std::filesystem::path& path) {
    close();
    return adopt(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

bool TextFile::openAt(int dirFd, const char* name) {
    close();
    return adopt(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

bool TextFile::adopt(int fd) {
    openError_.clear();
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
    expected_ = static_cast<size_t>(st.st_size);
    return true;
}

void TextFile::openBytes(std::string bytes) {
    close();
    buf_.assign(bytes.begin(), bytes.end());
    len_ = buf_.size();
    memory_ = true;
    findCtrlZ();
}

void TextFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    memory_ = false;
    pos_ = len_ = ctrlZ_ = 0;
    expected_ = consumed_ = 0;
    atEnd_ = false;
    pendingLf_ = false;
}

bool TextFile::fill() {
    if (pos_ < len_) {
        return true;
    }
    if (fd_ < 0 || atEnd_) {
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
        consumed_ += len_;
        if (consumed_ > kMaxFileBytes) {
            throw Error("File too large");
        }
        if (len_ < buf_.size() && consumed_ >= expected_) {
            atEnd_ = true;
        }
        findCtrlZ();
        return n > 0;
    }
}

void TextFile::findCtrlZ() {
    const void* z = len_ > pos_ ? std::memchr(buf_.data() + pos_, kCtrlZ, len_ - pos_) : nullptr;
    ctrlZ_ = z ? static_cast<size_t>(static_cast<const char*>(z) - buf_.data()) : len_;
}

int TextFile::peek() {
    if (!fill()) {
        return -1;
    }
    return static_cast<unsigned char>(buf_[pos_]);
}

void TextFile::skipPendingLf() {
    if (pendingLf_) {
        pendingLf_ = false;
        if (peek() == '\n') {
            ++pos_;
        }
    }
}

bool TextFile::eofSlow() {
    skipPendingLf();
    int c = peek();
    return c < 0 || c == kCtrlZ;
}

std::string TextFile::readLine() {
    return std::string(readLineView());
}

std::string_view TextFile::readLineViewSlow() {
    skipPendingLf();
    bool carrying = false;
    for (;;) {
        if (!fill()) {
            return carrying ? std::string_view(carry_) : std::string_view();
        }
        // Find the end of the line in the buffered bytes in one go.
        const char* start = buf_.data() + pos_;
        // Nothing after a Ctrl-Z is read, so the search for the CR stops there.
        const size_t limit = ctrlZ_ - pos_;
        const void* cr = std::memchr(start, '\r', limit);
        const size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - start) : limit;
        pos_ += end;
        const bool ended = pos_ < len_;
        std::string_view piece(start, end);
        if (ended && buf_[pos_] == '\r') {
            ++pos_;  // the CR; a LF after it is skipped before the next read
            pendingLf_ = true;
        }
        // A Ctrl-Z stays in the buffer: it ends the file.
        if (ended) {
            if (!carrying) {
                return piece;
            }
            appendCarry(piece);
            return carry_;
        }
        // The line goes on past the buffered bytes.
        if (!carrying) {
            carry_.clear();
            carrying = true;
        }
        appendCarry(piece);
    }
}

void TextFile::appendCarry(std::string_view piece) {
    if (carry_.size() + piece.size() > kMaxLineBytes) {
        throw Error("Line too long");
    }
    carry_.append(piece);
}

}  // namespace ladoris
