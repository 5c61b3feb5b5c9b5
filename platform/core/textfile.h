#pragma once
// Line-by-line reading of 8-bit text files by the rules the fingering files were
// written for: a CR ends a line and one LF right after it is skipped (a LF alone
// is an ordinary character), a byte 26 (Ctrl-Z) ends the file, a read at the end
// yields an empty line, and lines have no length limit. Lines stay bytes.
//
// Only regular files are opened: a directory, FIFO, socket or device that bears
// the name counts as a file that cannot be opened, and opening never blocks.
#include <filesystem>
#include <string>
#include <vector>

namespace ladoris {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens `path` for reading. Returns false when it cannot be opened (missing,
    // no access, not a regular file); the reason is then in openErrorMessage().
    bool open(const std::filesystem::path& path);
    // As open(), but a failure raises ladoris::Error with the reason.
    void openOrThrow(const std::filesystem::path& path);
    // Reads from bytes in memory instead of a file.
    void openBytes(std::string bytes);

    bool isOpen() const { return fd_ >= 0 || memory_; }
    const std::string& openErrorMessage() const { return openError_; }

    // True at the end of the data or in front of a Ctrl-Z. A read error raises
    // ladoris::Error.
    bool eof();
    // The next line without its line end; an empty line at the end of the data.
    std::string readLine();
    // As above, into `line`, whose storage is reused from one line to the next.
    void readLine(std::string& line);
    void close();

private:
    bool fill();  // false at the end of the data
    int peek();   // next byte, or -1 at the end

    int fd_ = -1;
    bool memory_ = false;
    std::vector<char> buf_;
    size_t pos_ = 0;
    size_t len_ = 0;
    std::string openError_;
};

// The message a failed open or read gives, from the system's error number.
std::string ioErrorMessage(int err);

}  // namespace ladoris
