// Fuzz target: the bytes of one fingering file, read by the lookup of a chord's
// fingerings (with the fret fields of every line it delivers parsed as the
// fretboard parses them), by the identification scan, and by the text reader
// from a file and from memory, which must both yield the lines that the
// line-end and Ctrl-Z rules give, also where a line end or a Ctrl-Z falls on a
// boundary of 64 KiB. The lookup and the scan must answer as plain walks of
// those lines, written apart from them, do.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/cp1251.h"
#include "files/error.h"
#include "files/textfile.h"
#include "fingerings/fingeringline.h"
#include "fingerings/identify.h"
#include "fingerings/lookup.h"
#include "tests/fingerings/plain_reading.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

void removeDir() {
    std::error_code ec;
    fs::remove_all(g_dir, ec);
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

// Every line up to the end, as the program reads them; nullopt when the reader
// refuses the data (a line or a file beyond its limits).
std::optional<std::vector<std::string>> allLines(ladoris::TextFile& file) {
    std::vector<std::string> lines;
    try {
        while (!file.eof()) {
            lines.push_back(file.readLine());
        }
    } catch (const ladoris::Error&) {
        return std::nullopt;
    }
    return lines;
}

// The reader may refuse data only for a line or a size beyond its limits.
bool beyondLimits(const std::vector<std::string>& lines, size_t size) {
    if (size > ladoris::TextFile::kMaxFileBytes) {
        return true;
    }
    for (const std::string& line : lines) {
        if (line.size() > ladoris::TextFile::kMaxLineBytes) {
            return true;
        }
    }
    return false;
}

// The lines read from the file at `path` and from the same bytes in memory must
// be the lines the rules give.
void checkReads(const std::filesystem::path& path, const std::string& bytes, const char* what) {
    const std::vector<std::string> expected = plain::lines(bytes);
    const bool mayRefuse = beyondLimits(expected, bytes.size());
    ladoris::TextFile reader;
    if (!reader.open(path)) {
        std::abort();
    }
    ladoris::TextFile memory;
    memory.openBytes(bytes);
    const std::pair<const char*, std::optional<std::vector<std::string>>> reads[] = {
        {"file", allLines(reader)}, {"memory", allLines(memory)}};
    for (const auto& [source, lines] : reads) {
        if (lines ? *lines != expected : !mayRefuse) {
            std::fprintf(stderr, "the %s read (%s) is not what the rules give\n", source, what);
            std::abort();
        }
    }
}

void parseFretFields(std::string_view line) {
    for (int position = 1; position <= 16; position += 3) {
        try {
            (void)ladoris::ReadFretField(line, position);
        } catch (const ladoris::Error&) {
        }
    }
}

// Inputs are also placed right behind a boundary of this size, where a CR LF or
// a Ctrl-Z falls between two chunks of a read.
constexpr size_t kReaderChunk = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string tmpl = (fs::temp_directory_path() / "ladoris-fuzz-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_dir = tmpl;
    std::atexit(removeDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = g_dir / "C.apl";
    writeFile(file, bytes);

    // The text reader: from the file and from memory alike.
    checkReads(file, bytes, "as they are");
    // The same bytes behind a buffer boundary. The padding is a line of its own,
    // or the start of the first line, which may then pass the reader's limit.
    if (size > 0 && (data[0] & 1) != 0) {
        const size_t shift = data[0] >> 2;
        std::string padded(kReaderChunk - 1 - shift, 'x');
        if ((data[0] & 2) == 0) {
            padded += '\r';
        }
        padded += bytes;
        const fs::path paddedFile = g_dir / "padded.txt";
        writeFile(paddedFile, padded);
        checkReads(paddedFile, padded, "behind a buffer boundary");
        fs::remove(paddedFile);
    }

    // The lookup: a few chord types, and the file's own first line as a header.
    std::vector<std::string> headers = {"*\xEC\xE0\xE6\xEE\xF0", "*m", "*7", "*m7-5", "*"};
    {
        ladoris::TextFile first;
        first.openBytes(bytes);
        if (!first.eof()) {
            headers.push_back(first.readLine());
        }
    }
    const std::vector<std::string> fileLines = plain::lines(bytes);
    const bool withinLimits = !beyondLimits(fileLines, size);
    ladoris::TextFile reader;
    for (const std::string& header : headers) {
        try {
            size_t lines = 0;
            std::vector<std::string> taken;
            const ladoris::LookupOutcome outcome =
                ladoris::applicature(reader, g_dir, "c.APL", header, [&](std::string_view line) {
                    ++lines;
                    taken.emplace_back(line);
                    parseFretFields(line);
                });
            const plain::Taken want = plain::lookup(fileLines, header);
            if (withinLimits && (taken != want.lines ||
                                 (outcome == ladoris::LookupOutcome::TooLong) != want.tooLong)) {
                std::fprintf(stderr, "the lookup differs from the line by line walk\n");
                std::abort();
            }
            if (outcome == ladoris::LookupOutcome::NoFile) {
                std::fprintf(stderr, "the lookup did not find the file\n");
                std::abort();
            }
            if (outcome == ladoris::LookupOutcome::TooLong && lines < 11) {
                std::fprintf(stderr, "too long a block with %zu lines\n", lines);
                std::abort();
            }
        } catch (const ladoris::Error&) {
        }
    }

    // The identification scan with a complete key, in both naming modes.
    // The same with a short key, whose pieces short lines may be.
    for (const ladoris::NamingMode mode : {ladoris::NamingMode::Europe, ladoris::NamingMode::Usa}) {
        for (const char* key : {"01 02 02 03 00 99", "1 2 3"}) {
            std::vector<std::string> names;
            try {
                ladoris::identifyChord(reader, g_dir, key, mode, [&](const std::string& name) {
                    if (name.size() < 3 || name.compare(name.size() - 2, 2, "  ") != 0) {
                        std::fprintf(stderr, "chord name without its two blanks\n");
                        std::abort();
                    }
                    names.push_back(name);
                });
            } catch (const ladoris::Error&) {
            }
            if (withinLimits && names != plain::scan(fileLines, key)) {
                std::fprintf(stderr, "the scan differs from the line by line walk\n");
                std::abort();
            }
        }
    }
    return 0;
}
