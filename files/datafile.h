#pragma once
// The one way the program reads its data files (fingering files, pictures,
// tones, the tuning file): a regular file, opened without blocking and read
// whole, or the reason it cannot be. Each caller turns the reason into its own
// message; nothing here is a message.
//
// Only regular files are read: a directory, FIFO, socket or device that bears
// the name is refused at the open (kNotRegularFile), so opening never blocks
// and never reads an endless stream. The size is checked against the caller's
// bound before anything is read, and again while reading, for a file that
// grows meanwhile (kTooLarge).
#include <fcntl.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ladoris {

// Reasons beside the system's error numbers (errno values, all positive).
inline constexpr int kNotRegularFile = -1;  // the name stands for no regular file
inline constexpr int kTooLarge = -2;        // the file holds more than the bound

class DataFile {
  public:
    DataFile() = default;
    ~DataFile() { close(); }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Opens the entry `name` of the directory open as `dirFd` (AT_FDCWD: the
    // working directory); the name is taken exactly as it is. Returns 0, an
    // errno value, or kNotRegularFile.
    int open(const char* name, int dirFd = AT_FDCWD);
    // As open(), for a path.
    int open(const std::filesystem::path& path) { return open(path.c_str()); }

    bool isOpen() const { return fd_ >= 0; }
    // The size the file had when it was opened.
    std::size_t size() const { return size_; }

    // Reads the whole file into `bytes` (replacing what they held; their
    // capacity is reused), at most `limit` bytes, then closes it. Returns 0, an
    // errno value, or kTooLarge (more than `limit` bytes); on a failure `bytes`
    // hold what was read before it.
    int readAll(std::string& bytes, std::size_t limit);
    // As readAll(), but a file larger than `limit` is read as far as `limit`,
    // as if it ended there: 0 or an errno value.
    int readPrefix(std::string& bytes, std::size_t limit);
    void close();

  private:
    int fd_ = -1;
    std::size_t size_ = 0;
};

// The bare name `name` resolved in `dir` without regard to letter case
// (files/filelookup.h), opened and read whole, at most `limit` bytes:
// 0, an errno value, kNotRegularFile or kTooLarge, as above.
int readDataFile(const std::filesystem::path& dir, std::string_view name, std::size_t limit,
                 std::string& bytes);

}  // namespace ladoris
