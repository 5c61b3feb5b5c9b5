#include "files/textfile.h"

#include <algorithm>
#include <cerrno>

#include "files/error.h"

namespace ladoris {
namespace {
// A buffer beyond this size is given back when its file is closed; smaller ones
// are kept for the next file.
constexpr size_t kKeptBufferBytes = 1024 * 1024;
constexpr char kCtrlZ = 26;

std::string lastPart(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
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

bool TextFile::open(const std::filesystem::path& path) {
    close();
    return adopt(file_.open(path), path.native());
}

bool TextFile::openAt(int dirFd, const char* name) {
    close();
    return adopt(file_.open(name, dirFd), name);
}

bool TextFile::adopt(int error, std::string_view name) {
    name_ = lastPart(name);
    openError_.clear();
    openErrno_ = error;
    if (error != 0) {
        // Whatever is not a regular file counts as a file without access.
        openError_ = ioErrorMessage(error == kNotRegularFile ? EACCES : error);
        return false;
    }
    return true;
}

void TextFile::openBytes(std::string_view bytes, std::string_view name) {
    close();
    name_ = std::string(name);
    buf_.assign(bytes);
    finishLoad();
}

void TextFile::close() {
    file_.close();
    loaded_ = false;
    end_ = 0;
    lines_ = Lines();
    if (buf_.capacity() > kKeptBufferBytes) {
        std::string().swap(buf_);
    }
}

void TextFile::loadFile() {
    int error = 0;
    if (file_.isOpen()) {
        error = file_.readAll(buf_, kMaxFileBytes);  // closes the file
    } else {
        buf_.clear();  // never opened, or closed: an empty text
    }
    if (error != 0) {
        buf_.clear();
        finishLoad();
        throw Error((error == kTooLarge ? std::string("File too large") : ioErrorMessage(error)) +
                    " in " + name_);
    }
    finishLoad();
}

void TextFile::finishLoad() {
    end_ = std::min(buf_.find(kCtrlZ), buf_.size());
    loaded_ = true;
    lines_ = Lines(std::string_view(buf_).substr(0, end_), name_);
}

void Lines::lineTooLong() const {
    throw Error("Line too long in " + std::string(name_));
}

}  // namespace ladoris
