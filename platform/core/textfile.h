#pragma once
// Line-by-line reading of 8-bit text files by the rules the fingering files were
// written for: a CR ends a line and one LF right after it is skipped (a LF alone
// is an ordinary character), a byte 26 (Ctrl-Z) ends the file, a read at the end
// yields an empty line. Lines stay bytes.
//
// Only regular files are opened: a directory, FIFO, socket or device that bears
// the name counts as a file that cannot be opened, and opening never blocks.
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ladoris {

class TextFile {
  public:
    // Bounds that no fingering file comes near; beyond them a read raises
    // ladoris::Error ("File too large", "Line too long") instead of letting a
    // stray file take the memory.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens `path` for reading. Returns false when it cannot be opened (missing,
    // no access, not a regular file); the reason is then in openErrorMessage().
    bool open(const std::filesystem::path& path);
    // As open(), for the entry `name` of the directory open as `dirFd`.
    bool openAt(int dirFd, const char* name);
    // Reads from bytes in memory instead of a file.
    void openBytes(std::string bytes);

    bool isOpen() const { return fd_ >= 0 || memory_; }
    const std::string& openErrorMessage() const { return openError_; }

    // True at the end of the data or in front of a Ctrl-Z. A read error raises
    // ladoris::Error.
    bool eof() {
        // The usual case, a line end followed by more buffered bytes, without a call.
        if (pendingLf_ && pos_ < len_) {
            pendingLf_ = false;
            if (buf_[pos_] == '\n') {
                ++pos_;
            }
        }
        if (!pendingLf_ && pos_ < len_) {
            return buf_[pos_] == kCtrlZ;
        }
        return eofSlow();
    }
    // The next line without its line end; an empty line at the end of the data.
    std::string readLine();
    // As above, without a copy: the view stays valid until the next call on this
    // file.
    std::string_view readLineView() {
        // The usual case, a whole line ended by a CR in the buffered bytes,
        // without a call.
        if (pendingLf_ && pos_ < len_) {
            pendingLf_ = false;
            if (buf_[pos_] == '\n') {
                ++pos_;
            }
        }
        if (!pendingLf_ && pos_ < ctrlZ_) {
            const char* start = buf_.data() + pos_;
            if (const void* cr = std::memchr(start, '\r', ctrlZ_ - pos_)) {
                const auto end = static_cast<size_t>(static_cast<const char*>(cr) - start);
                pos_ += end + 1;
                pendingLf_ = true;
                return {start, end};
            }
        }
        return readLineViewSlow();
    }
    void close();

  private:
    bool fill();  // false at the end of the data
    int peek();   // next byte, or -1 at the end
    void skipPendingLf();
    void appendCarry(std::string_view piece);
    bool eofSlow();
    std::string_view readLineViewSlow();
    static constexpr char kCtrlZ = 26;
    bool adopt(int fd);  // takes an opened descriptor if it is a regular file
    void findCtrlZ();    // after a read: where the buffered bytes hold a Ctrl-Z

    int fd_ = -1;
    bool memory_ = false;
    std::vector<char> buf_;
    size_t pos_ = 0;
    size_t len_ = 0;
    size_t ctrlZ_ = 0;  // position of the first Ctrl-Z at or after pos_, or len_
    // The size the file had when it was opened and the bytes read since: a short
    // read that reaches that size is the end, and saves the read that would say so.
    size_t expected_ = 0;
    size_t consumed_ = 0;
    bool atEnd_ = false;
    // A line ended at a CR as the last buffered byte; a LF that follows it still
    // belongs to that line end.
    bool pendingLf_ = false;
    std::string carry_;  // a line that spans buffer refills
    std::string openError_;
};

// The message a failed open or read gives, from the system's error number.
std::string ioErrorMessage(int err);

}  // namespace ladoris
