#include "fingerings/lookup.h"

#include <cstdint>
#include <cstring>

#include "platform/core/filelookup.h"
#include "platform/core/linescan.h"
#include "platform/core/textfile.h"

namespace ladoris {
namespace {
// A block holds at most this many fingering lines.
constexpr int kMaxBlockLines = 10;

// A fingering line is short: eight bytes at a time in place are quicker than a
// call to a search.
bool holdsStar(std::string_view line) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, line.data() + i, 8);
        word ^= kOnes * '*';  // a star becomes a zero byte
        if (((word - kOnes) & ~word & kHighs) != 0) {
            return true;
        }
    }
    for (; i < line.size(); ++i) {
        if (line[i] == '*') {
            return true;
        }
    }
    return false;
}
}  // namespace

LookupOutcome applicature(const std::filesystem::path& dir, std::string_view fileName,
                          std::string_view header,
                          const std::function<void(std::string_view line)>& append) {
    // The one reader of the lookups. It is open only while a lookup runs; its
    // buffer stays allocated from one lookup to the next.
    static TextFile AplFile;
    struct CloseOnExit {
        ~CloseOnExit() { AplFile.close(); }
    } closeOnExit;
    // The exact name is tried first; the search without regard to letter case
    // is only needed when it cannot be opened.
    const std::filesystem::path exact = dir / std::filesystem::path(std::string(fileName));
    if (!AplFile.open(exact)) {
        const std::filesystem::path resolved = resolveFileName(fileName, dir);
        if (resolved == exact || !AplFile.open(resolved)) {
            return LookupOutcome::NoFile;
        }
    }
    const std::string_view text = AplFile.text();
    // Takes the block after a header line from `lines`; false when it passed
    // 10 lines. The line that ended the block is read, and so not tested as a
    // header.
    const auto takeBlock = [&](Lines& lines) {
        // The end of the file is not tested here: a read at the end yields
        // empty lines, so a block without its end line runs into the limit.
        int FingeringCount = 0;
        std::string_view line = lines.next();
        while (!holdsStar(line)) {
            append(line);
            ++FingeringCount;
            if (FingeringCount > kMaxBlockLines) {
                return false;
            }
            line = lines.next();
        }
        return true;
    };
    // Quick way: the search jumps from one line equal to the header to the
    // next (linescan.h) and goes on after the line that ended the block taken,
    // so the lines it passes over are those the walk below tests and finds
    // unequal. It needs a header without a CR (no line holds one), and no line
    // beyond the reader's bound, which the walk reports where it meets it.
    if (!header.empty() && header.find('\r') == std::string_view::npos &&
        noLineTooLong(text, Lines::kMaxLineBytes)) {
        size_t next = 0;  // a line start: where the search goes on
        std::string_view lines[kMaxBlockLines + 1];
        while (next < text.size()) {
            const size_t at = findLine(text, next, header);
            if (at == std::string_view::npos) {
                break;
            }
            // The block, as takeBlock() takes it, from the line after the header.
            size_t start = at + header.size();  // the CR that ends the header line, or the end
            if (start < text.size()) {
                ++start;
                if (start < text.size() && text[start] == '\n') {
                    ++start;  // a LF right after the CR belongs to the line end
                }
            }
            const LineBlock block = readBlock(text, start, kMaxBlockLines + 1, lines);
            for (size_t i = 0; i < block.count; ++i) {
                append(lines[i]);
            }
            if (!block.starred) {
                return LookupOutcome::TooLong;
            }
            next = block.next;
        }
        return LookupOutcome::Done;
    }
    Lines lines = AplFile.lines();
    while (!lines.atEnd()) {
        if (lines.next() == header && !takeBlock(lines)) {
            return LookupOutcome::TooLong;
        }
    }
    return LookupOutcome::Done;
}

std::string shortRootName(std::string_view rootTextUtf8) {
    // Byte offsets of the UTF-8 characters: keep characters 1-2 and 8 onwards.
    size_t chars = 0;
    size_t cutFrom = rootTextUtf8.size();
    size_t cutTo = rootTextUtf8.size();
    for (size_t i = 0; i < rootTextUtf8.size(); ++i) {
        auto byte = static_cast<unsigned char>(rootTextUtf8[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // continuation byte
        }
        ++chars;
        if (chars == 3) {
            cutFrom = i;
        } else if (chars == 8) {
            cutTo = i;
            break;
        }
    }
    std::string result(rootTextUtf8.substr(0, cutFrom));
    result.append(rootTextUtf8.substr(cutTo));
    return result;
}

std::string noFileMessage(std::string_view shortRootName) {
    std::string message = "Нет файла аппликатур ";
    message.append(shortRootName);
    message.append(".apl !");
    return message;
}

std::string tooLongMessage(std::string_view shortRootName) {
    std::string message = "Добавь * в конец файла ";
    message.append(shortRootName);
    message.append(".apl !");
    return message;
}

}  // namespace ladoris
