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
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ladoris {

// The lines of a text, by the rules above. A value that walks a view of the
// text: kept in a local variable, its state stays in registers.
class Lines {
  public:
    // A line beyond this bound raises ladoris::Error ("Line too long in C.apl").
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    Lines() = default;
    // `text` ends where the text ends (a Ctrl-Z already cut off); `name` is what
    // messages call it. Both views must outlive the walk.
    Lines(std::string_view text, std::string_view name)
        : text_(text), name_(name), crBits_(crMask(0)) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // Where the next line begins in the text.
    size_t position() const { return pos_; }
    // The next line without its line end; an empty line at the end of the text.
    std::string_view next() {
        if (pos_ >= text_.size()) {
            return {};
        }
        const size_t start = pos_;
        const size_t cr = nextCr();
        if (cr - start > kMaxLineBytes) {
            lineTooLong();
        }
        pos_ = cr + 1;
        if (pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
        }
        return text_.substr(start, cr - start);
    }

  private:
    // The first CR at or after pos_, or the end of the text. The CRs of a block
    // of 64 bytes are found at once and kept as a bit mask; each CR ends one
    // line, so they are taken in order, one per line.
    size_t nextCr() {
        while (crBits_ == 0) {
            if (crBlock_ + 64 >= text_.size()) {
                return text_.size();
            }
            crBlock_ += 64;
            crBits_ = crMask(crBlock_);
        }
        const size_t cr = crBlock_ + static_cast<size_t>(__builtin_ctzll(crBits_));
        crBits_ &= crBits_ - 1;
        return cr;
    }
    // Bit i set when byte `block` + i of the text is a CR.
    uint64_t crMask(size_t block) const;
    [[noreturn]] void lineTooLong() const;

    std::string_view text_;
    std::string_view name_;
    size_t pos_ = 0;
    size_t crBlock_ = 0;   // the start of the block whose CRs crBits_ holds
    uint64_t crBits_ = 0;  // the CRs of that block not yet taken
};

// A text file read whole, in as few reads as its size allows, into a buffer
// that is kept from one file to the next.
class TextFile {
  public:
    // Bounds that no fingering file comes near; beyond them a read raises
    // ladoris::Error ("File too large in C.apl", "Line too long in C.apl")
    // instead of letting a stray file take the memory.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxLineBytes = Lines::kMaxLineBytes;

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
    // Its lines, for a walk of the caller's own (the quickest way through).
    Lines lines() { return Lines(text(), name_); }

    // Line by line through the file's own walk: true at the end of the text.
    bool eof() {
        load();
        return lines_.atEnd();
    }
    // The next line without its line end; an empty line at the end of the text.
    std::string readLine() { return std::string(readLineView()); }
    // As above, without a copy: the view stays valid as text() does.
    std::string_view readLineView() {
        load();
        return lines_.next();
    }
    void close();

  private:
    static constexpr char kCtrlZ = 26;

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

    // Bytes that start on a 64-byte boundary: the system copies a file into
    // them some 7% quicker than into bytes that do not (measured on a read of
    // E.apl), and the searches over them split fewer loads.
    class Bytes {
      public:
        char* data() { return data_.get(); }
        size_t size() const { return size_; }
        // Room for `n` bytes, the first ones kept.
        void resize(size_t n);
        void assign(std::string_view bytes);
        void release() {
            data_.reset();
            size_ = capacity_ = 0;
        }

      private:
        struct Free {
            void operator()(char* p) const { std::free(p); }
        };
        std::unique_ptr<char, Free> data_;
        size_t size_ = 0;
        size_t capacity_ = 0;
    };

    int fd_ = -1;
    bool loaded_ = false;
    std::string name_;
    Bytes buf_;
    size_t expected_ = 0;  // the size the file had when it was opened
    size_t end_ = 0;       // the end of the text: the first Ctrl-Z or the end of the data
    Lines lines_;
    std::string openError_;
};

inline uint64_t Lines::crMask(size_t block) const {
    // The last block of the text is copied out, so that nothing past its end is
    // looked at.
    const size_t valid = text_.size() > block ? text_.size() - block : 0;
    char last[64] = {};
    const char* p = text_.data() + block;
    if (valid < 64) {
        std::copy_n(p, valid, last);
        p = last;
    }
    uint64_t bits = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        bits |= static_cast<uint64_t>(found) << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i) {
        bits |= static_cast<uint64_t>(p[i] == '\r') << i;
    }
#endif
    return bits;
}

// The message a failed open or read gives, from the system's error number.
std::string ioErrorMessage(int err);

}  // namespace ladoris
