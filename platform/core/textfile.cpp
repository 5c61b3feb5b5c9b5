#include "platform/core/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/core/error.h"

namespace ladoris {
namespace {
// A buffer beyond this size is given back when its file is closed; smaller ones
// are kept for the next file.
constexpr size_t kKeptBufferBytes = 1024 * 1024;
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

namespace {
std::string lastPart(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

bool TextFile::open(const std::filesystem::path& path) {
    close();
    return adopt(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY), path.native());
}

bool TextFile::openAt(int dirFd, const char* name) {
    close();
    return adopt(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY), name);
}

bool TextFile::adopt(int fd, std::string_view name) {
    openError_.clear();
    name_ = lastPart(name);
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
    expected_ = static_cast<size_t>(std::max<off_t>(st.st_size, 0));
    return true;
}

void TextFile::openBytes(std::string_view bytes, std::string_view name) {
    close();
    name_ = std::string(name);
    buf_.assign(bytes);
    finishLoad(bytes.size());
}

void TextFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    loaded_ = false;
    end_ = 0;
    lines_ = Lines();
    expected_ = 0;
    if (buf_.size() > kKeptBufferBytes) {
        buf_.release();
    }
}

void TextFile::loadSlow() {
    if (fd_ < 0) {  // never opened, or closed: an empty text
        finishLoad(0);
        return;
    }
    // The file is read in one go when it is no larger than it was at the open;
    // one byte more than that size is asked for, so that a file that grew
    // meanwhile is read on. A short read that reaches the size is the end.
    size_t wanted = expected_ + 1;
    size_t length = 0;
    if (expected_ > kMaxFileBytes) {
        refuse("File too large");
    }
    for (;;) {
        if (buf_.size() < wanted) {
            buf_.resize(wanted);
        }
        const ssize_t n = ::read(fd_, buf_.data() + length, wanted - length);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            refuse(ioErrorMessage(errno));
        }
        length += static_cast<size_t>(n);
        if (length > kMaxFileBytes) {
            refuse("File too large");
        }
        if (n == 0 || (length < wanted && length >= expected_)) {
            break;
        }
        if (length == wanted) {
            wanted = std::min(wanted * 2, kMaxFileBytes + 1);
        }
    }
    ::close(fd_);
    fd_ = -1;
    finishLoad(length);
}

void TextFile::finishLoad(size_t length) {
    const void* z = length > 0 ? std::memchr(buf_.data(), kCtrlZ, length) : nullptr;
    end_ = z ? static_cast<size_t>(static_cast<const char*>(z) - buf_.data()) : length;
    loaded_ = true;
    lines_ = Lines(std::string_view(buf_.data(), end_), name_);
}

void TextFile::Bytes::resize(size_t n) {
    if (n > capacity_) {
        constexpr size_t kAlign = 64;
        const size_t capacity = (n + kAlign - 1) / kAlign * kAlign;
        char* bigger = static_cast<char*>(std::aligned_alloc(kAlign, capacity));
        if (bigger == nullptr) {
            throw std::bad_alloc();
        }
        if (size_ > 0) {
            std::memcpy(bigger, data_.get(), size_);
        }
        data_.reset(bigger);
        capacity_ = capacity;
    }
    size_ = n;
}

void TextFile::Bytes::assign(std::string_view bytes) {
    resize(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(data_.get(), bytes.data(), bytes.size());
    }
}

void TextFile::refuse(std::string_view what) {
    ::close(fd_);
    fd_ = -1;
    finishLoad(0);
    throw Error(std::string(what) + " in " + name_);
}

void Lines::lineTooLong() const {
    throw Error("Line too long in " + std::string(name_));
}

}  // namespace ladoris
