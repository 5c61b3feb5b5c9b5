#include "fingerings/lookup.h"

#include "files/filelookup.h"
#include "files/scopeguard.h"
#include "files/textfile.h"

namespace ladoris {
namespace {
// A block holds at most this many fingering lines.
constexpr int kMaxBlockLines = 10;
}  // namespace

LookupOutcome applicature(TextFile& AplFile, int& FingeringCount, const std::filesystem::path& dir,
                          std::string_view fileName, std::string_view header,
                          const std::function<void(std::string_view line)>& append) {
    const ScopeExit closeFile([&] { AplFile.close(); });
    if (!AplFile.open(resolveFileName(fileName, dir))) {
        return LookupOutcome::NoFile;
    }
    Lines lines = AplFile.lines();
    while (!lines.atEnd()) {
        if (lines.next() != header) {
            continue;
        }
        // The block. The end of the file is not tested here: a read at the end
        // yields empty lines, so a block without its end line runs into the
        // limit. The line that ends the block is read, and so not tested as a
        // header.
        FingeringCount = 0;
        for (std::string_view line = lines.next(); line.find('*') == std::string_view::npos;
             line = lines.next()) {
            append(line);
            if (++FingeringCount > kMaxBlockLines) {
                return LookupOutcome::TooLong;
            }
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
