// Fuzz target: the bytes of one fingering file, read by the lookup of a chord's
// fingerings (with the fret fields of every line it delivers parsed as the
// browser parses them), by the identification scan, and by the text reader from
// a file and from memory, which must yield the same lines.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fingerings/browser.h"
#include "fingerings/identify.h"
#include "fingerings/lookup.h"
#include "platform/core/error.h"
#include "platform/core/textfile.h"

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

// Every line up to the end, as the program reads them.
std::vector<std::string> allLines(ladoris::TextFile& file) {
    std::vector<std::string> lines;
    while (!file.eof()) {
        lines.push_back(file.readLine());
    }
    return lines;
}

void parseFretFields(const std::string& line) {
    for (int position = 1; position <= 16; position += 3) {
        try {
            (void)ladoris::ReadFretField(line, position);
        } catch (const ladoris::Error&) {
        }
    }
}

// The reader's buffer size: inputs are also placed right behind a buffer
// boundary, where a CR LF or a Ctrl-Z may be split between two reads.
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
    std::vector<std::string> fromFile;
    {
        ladoris::TextFile reader;
        if (!reader.open(file)) {
            std::abort();
        }
        fromFile = allLines(reader);
    }
    ladoris::TextFile memory;
    memory.openBytes(bytes);
    const std::vector<std::string> fromMemory = allLines(memory);
    if (fromFile != fromMemory) {
        std::fprintf(stderr, "file and memory reads differ\n");
        std::abort();
    }

    // The same bytes behind a buffer boundary: the padding is one line of its own.
    if (size > 0 && (data[0] & 1) != 0) {
        const size_t shift = data[0] >> 1;
        std::string padded(kReaderChunk - 1 - shift, 'x');
        padded += '\r';
        padded += bytes;
        const fs::path paddedFile = g_dir / "padded.txt";
        writeFile(paddedFile, padded);
        ladoris::TextFile reader;
        if (!reader.open(paddedFile)) {
            std::abort();
        }
        std::vector<std::string> lines = allLines(reader);
        ladoris::TextFile paddedMemory;
        paddedMemory.openBytes(padded);
        if (lines != allLines(paddedMemory)) {
            std::fprintf(stderr, "file and memory reads differ behind a buffer boundary\n");
            std::abort();
        }
        fs::remove(paddedFile);
    }

    // The lookup: a few chord types, and the file's own first line as a header.
    std::vector<std::string> headers = {"*\xEC\xE0\xE6\xEE\xF0", "*m", "*7", "*m7-5", "*"};
    if (!fromFile.empty()) {
        headers.push_back(fromFile.front());
    }
    for (const std::string& header : headers) {
        try {
            size_t lines = 0;
            const ladoris::LookupOutcome outcome =
                ladoris::applicature(g_dir, "c.APL", header, [&](const std::string& line) {
                    ++lines;
                    parseFretFields(line);
                });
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
    for (const ladoris::NamingMode mode : {ladoris::NamingMode::Europe, ladoris::NamingMode::Usa}) {
        try {
            ladoris::identifyChord(g_dir, "01 02 02 03 00 99", mode, [](const std::string& name) {
                if (name.size() < 3 || name.compare(name.size() - 2, 2, "  ") != 0) {
                    std::fprintf(stderr, "chord name without its two blanks\n");
                    std::abort();
                }
            });
        } catch (const ladoris::Error&) {
        }
    }
    return 0;
}
