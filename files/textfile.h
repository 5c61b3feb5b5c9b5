#pragma once
// Line-by-line reading of 8-bit text files by the rules the fingering files were
// written for: a CR ends a line and one LF right after it is skipped (a LF alone
// is an ordinary character), a byte 26 (Ctrl-Z) ends the file, a read at the end
// yields an empty line. Lines stay bytes.
//
// The file is read whole (files/datafile.h) into a buffer that is kept
// from one file to the next; lines are views into it.
//
// Only regular files are opened: a directory, FIFO, socket or device that bears
// the name counts as a file that cannot be opened, and opening never blocks.
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/datafile.h"

namespace ladoris {

// The lines of a text, by the rules above: the one place that says where a line
// ends. A value that walks a view of the text.
class Lines {
  public:
    // A line beyond this bound raises ladoris::Error ("Line too long in C.apl").
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    Lines() = default;
    // `text` ends where the text ends (a Ctrl-Z already cut off); `name` is what
    // messages call it. Both views must outlive the walk.
    Lines(std::string_view text, std::string_view name) : text_(text), name_(name) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // Where the next line begins in the text.
    size_t position() const { return pos_; }
    // The next line without its line end; an empty line at the end of the text.
    std::string_view next() {
        if (pos_ >= text_.size()) {
            return {};
        }
        const size_t start = pos_;
        const void* cr = std::memchr(text_.data() + start, '\r', text_.size() - start);
        const size_t end =
            cr ? static_cast<size_t>(static_cast<const char*>(cr) - text_.data()) : text_.size();
        if (end - start > kMaxLineBytes) {
            lineTooLong();
        }
        pos_ = end + 1;
        if (pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
        }
        return text_.substr(start, end - start);
    }

  private:
    [[noreturn]] void lineTooLong() const;

    std::string_view text_;
    std::string_view name_;
    size_t pos_ = 0;
};

// A text file read whole, into a buffer that is kept from one file to the next.
class TextFile {
  public:
    // Bounds that no fingering file comes near; beyond them a read raises
    // ladoris::Error ("File too large in C.apl", "Line too long in C.apl")
    // instead of letting a stray file take the memory.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxLineBytes = Lines::kMaxLineBytes;

    // Opens `path` for reading. Returns false when it cannot be opened (missing,
    // no access, not a regular file); the reason is then in openErrorMessage().
    bool open(const std::filesystem::path& path);
    // As open(), for the entry `name` of the directory open as `dirFd`.
    bool openAt(int dirFd, const char* name);
    // Reads from bytes in memory instead of a file; `name` is what messages call it.
    void openBytes(std::string_view bytes, std::string_view name = "memory");

    bool isOpen() const { return file_.isOpen() || loaded_; }
    const std::string& openErrorMessage() const { return openError_; }
    // The system's error number of the last failed open (kNotRegularFile for
    // what is no regular file); 0 after one that succeeded.
    int openErrorNumber() const { return openErrno_; }
    // The file's name as messages give it (the last part of its path).
    const std::string& name() const { return name_; }

    // The whole text up to its first Ctrl-Z (not included). A read error raises
    // ladoris::Error naming the file ("I/O error 5 in C.apl"). The view stays
    // valid until the file is closed or another one opened.
    std::string_view text() {
        load();
        return std::string_view(buf_).substr(0, end_);
    }
    // Its lines, for a walk of the caller's own.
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
    void load() {
        if (!loaded_) {
            loadFile();
        }
    }
    void loadFile();
    void finishLoad();  // buf_ holds the data
    bool adopt(int error, std::string_view name);

    DataFile file_;
    bool loaded_ = false;
    std::string name_;
    std::string buf_;
    size_t end_ = 0;  // the end of the text: the first Ctrl-Z or the end of the data
    Lines lines_;
    std::string openError_;
    int openErrno_ = 0;
};

// The message a failed open or read gives, from the system's error number.
std::string ioErrorMessage(int err);

}  // namespace ladoris
