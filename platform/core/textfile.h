#pragma once
// Line-by-line reading of 8-bit text files by the rules the fingering files were
// written for: a CR ends a line and one LF right after it is skipped (a LF alone
// is an ordinary character), a byte 26 (Ctrl-Z) ends the file, a read at the end
// yields an empty line. Lines stay bytes.
//
// The file is read whole, in as few reads as its size allows, into a buffer
// that is kept from one file to the next; lines are views into it. Line ends are
// found 64 bytes at a time, so a line costs a few instructions, not a search.
//
// Only regular files are opened: a directory, FIFO, socket or device that bears
// the name counts as a file that cannot be opened, and opening never blocks.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ladoris {

class TextFile {
  public:
    // Bounds that no fingering file comes near; beyond them a read raises
    // ladoris::Error ("File too large in C.apl", "Line too long in C.apl")
    // instead of letting a stray file take the memory.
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
    // Reads from bytes in memory instead of a file; `name` is what messages call it.
    void openBytes(std::string_view bytes, std::string_view name = "memory");

    bool isOpen() const { return fd_ >= 0 || loaded_; }
    const std::string& openErrorMessage() const { return openError_; }
    // The file's name as messages give it (the last part of its path).
    const std::string& name() const { return name_; }

    // The whole text up to its first Ctrl-Z (not included). A read error raises
    // ladoris::Error naming the file. The view stays valid until the file is
    // closed or another one opened.
    std::string_view text() {
        load();
        return {buf_.data(), end_};
    }
    // Where the next line begins in text().
    size_t position() const { return pos_; }

    // True at the end of the text. A read error raises ladoris::Error.
    bool eof() {
        load();
        return pos_ >= end_;
    }
    // The next line without its line end; an empty line at the end of the text.
    std::string readLine() { return std::string(readLineView()); }
    // As above, without a copy: the view stays valid as text() does.
    std::string_view readLineView() {
        load();
        if (pos_ >= end_) {
            return {};
        }
        const size_t start = pos_;
        const size_t cr = nextCr();
        if (cr - start > kMaxLineBytes) {
            lineTooLong();
        }
        pos_ = cr + 1;
        if (pos_ < end_ && buf_[pos_] == '\n') {
            ++pos_;
        }
        return {buf_.data() + start, cr - start};
    }
    void close();

  private:
    static constexpr char kCtrlZ = 26;
    // Bytes past the end of the text that the search for line ends may look at.
    static constexpr size_t kPadding = 64;

    void load() {
        if (!loaded_) {
            loadSlow();
        }
    }
    void loadSlow();
    void finishLoad(size_t length);  // the first `length` bytes of buf_ are the data
    bool adopt(int fd,
               std::string_view name);  // takes an opened descriptor if it is a regular file
    [[noreturn]] void refuse(std::string_view what);  // closes the file, then fails
    [[noreturn]] void fail(std::string_view what) const;
    [[noreturn]] void lineTooLong() const;

    // The position of the first CR at or after pos_, or end_ when there is none.
    // The CRs of a 64-byte block are found at once and kept as a bit mask; each
    // CR ends one line, so they are taken in order, one per line.
    size_t nextCr() {
        for (;;) {
            if (crBits_ != 0) {
                const size_t cr = crBlock_ + static_cast<size_t>(__builtin_ctzll(crBits_));
                crBits_ &= crBits_ - 1;
                return cr;
            }
            if (crBlock_ + 64 >= end_) {
                return end_;
            }
            crBlock_ += 64;
            crBits_ = crMask(buf_.data() + crBlock_, end_ - crBlock_);
        }
    }
    // Bit i set when byte i of the 64 at `p` is a CR; bytes from `valid` on count
    // as none.
    static uint64_t crMask(const char* p, size_t valid);

    int fd_ = -1;
    bool loaded_ = false;
    std::string name_;
    std::vector<char> buf_;
    size_t expected_ = 0;  // the size the file had when it was opened
    size_t end_ = 0;       // the end of the text: the first Ctrl-Z or the end of the data
    size_t pos_ = 0;
    size_t crBlock_ = 0;   // the start of the 64-byte block whose CRs crBits_ holds
    uint64_t crBits_ = 0;  // the CRs of that block not yet taken
    std::string openError_;
};

// The message a failed open or read gives, from the system's error number.
std::string ioErrorMessage(int err);

}  // namespace ladoris
