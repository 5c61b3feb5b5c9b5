#include "fingerings/identify.h"

#include <algorithm>
#include <system_error>

#include "platform/core/cp1251.h"
#include "platform/core/error.h"
#include "platform/core/filelookup.h"
#include "platform/core/textfile.h"

namespace ladoris {
namespace {
constexpr std::string_view kExtension = ".apl";
// The name of the major chord type in Windows-1251: "мажор".
constexpr std::string_view kMajorCp1251 = "\xEC\xE0\xE6\xEE\xF0";

bool matchesWildcard(std::string_view name) {
    return name.size() >= kExtension.size() &&
           equalsIgnoreCase(name.substr(name.size() - kExtension.size()), kExtension);
}

// The file name up to, not including, its first ".".
std::string_view baseName(std::string_view name) {
    return name.substr(0, name.find('.'));
}

// Whether the whole line occurs as a run of characters within the key. An empty
// line never does. A line as long as the key (the usual case) must equal it.
bool occursIn(std::string_view line, std::string_view key) {
    if (line.empty() || line.size() > key.size()) {
        return false;
    }
    if (line.size() == key.size()) {
        return line == key;
    }
    return key.find(line) != std::string_view::npos;
}
}  // namespace

std::string typedKey(const std::array<std::string, 6>& fields) {
    std::string key = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) {
        key += ' ';
        key += fields[i];
    }
    return key;
}

std::vector<std::string> listFingeringFiles(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !matchesWildcard(name)) {
            continue;
        }
        std::error_code statError;
        if (!it->is_regular_file(statError) || statError) {
            continue;  // directories, FIFOs, sockets, devices, dangling links
        }
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void identifyChord(const std::filesystem::path& dir, std::string_view key, NamingMode mode,
                   const std::function<void(const std::string& utf8)>& append) {
    const std::string_view skipped = mode == NamingMode::Europe ? "B.apl" : "H.apl";
    // The type name of the last header line read; it carries over from one file
    // to the next.
    std::string typeName;
    // One reader and one line for all files: their storage is allocated once.
    TextFile file;
    std::string line;
    for (const std::string& name : listFingeringFiles(dir)) {
        if (name == skipped) {
            continue;
        }
        const std::string_view base = baseName(name);
        file.openOrThrow(dir / name);
        while (!file.eof()) {
            file.readLine(line);
            if (line.find('*') != std::string::npos) {
                if (line.find(kMajorCp1251) != std::string::npos) {
                    typeName.clear();
                } else {
                    typeName.assign(line, 1);
                }
            } else if (occursIn(line, key)) {
                // The file name is the file system's own text already; the type
                // name comes from the file's Windows-1251 bytes.
                std::string chord(base);
                chord += cp1251ToUtf8(typeName);
                chord += "  ";
                append(chord);
            }
        }
        file.close();
    }
}

}  // namespace ladoris
