#include "files/datafile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/filelookup.h"

namespace ladoris {

int DataFile::open(const char* name, int dirFd) {
    close();
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return kNotRegularFile;
    }
    // O_NONBLOCK stays set: it has no effect on the reads of a regular file.
    fd_ = fd;
    size_ = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    return 0;
}

void DataFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    size_ = 0;
}

int DataFile::readAll(std::string& bytes, std::size_t limit) {
    bytes.clear();
    if (fd_ < 0) {
        return EBADF;
    }
    if (size_ > limit) {
        close();
        return kTooLarge;
    }
    // One read of the size the file had, and one byte more to see whether it
    // grew meanwhile; a file that did is read on until its end or the bound.
    std::size_t wanted = size_ + 1;
    int result = 0;
    std::size_t length = 0;
    for (;;) {
        if (bytes.size() < wanted) {
            bytes.resize(wanted);
        }
        const ssize_t n = ::read(fd_, bytes.data() + length, wanted - length);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result = errno;
            break;
        }
        length += static_cast<std::size_t>(n);
        if (length > limit) {
            result = kTooLarge;
            length = limit;
            break;
        }
        if (n == 0 || (length < wanted && length >= size_)) {
            break;
        }
        if (length == wanted) {
            wanted = std::min(wanted * 2, limit + 1);
        }
    }
    bytes.resize(length);
    close();
    return result;
}

int DataFile::readPrefix(std::string& bytes, std::size_t limit) {
    if (fd_ >= 0 && size_ > limit) {
        size_ = limit;  // read as if the file ended at the bound
    }
    const int error = readAll(bytes, limit);
    return error == kTooLarge ? 0 : error;
}

int readDataFile(const std::filesystem::path& dir, std::string_view name, std::size_t limit,
                 std::string& bytes) {
    DataFile file;
    if (const int error = file.open(resolveFileName(name, dir)); error != 0) {
        bytes.clear();
        return error;
    }
    return file.readAll(bytes, limit);
}

}  // namespace ladoris
