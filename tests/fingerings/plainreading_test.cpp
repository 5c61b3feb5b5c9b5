// The lookup and the scan compared with plain line-by-line readings of the same
// bytes, written apart from the program on purpose, on seeded random files of a
// few kilobytes: fingering lines, the key itself and pieces of it, headers,
// lone stars, empty and long lines, every kind of line end, a Ctrl-Z now and
// then.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/cp1251.h"
#include "files/error.h"
#include "fingerings/identify.h"
#include "fingerings/lookup.h"
#include "fixture.h"
#include "plain_reading.h"

using ladoris::LookupOutcome;
using namespace fingerings_test;

namespace {

constexpr const char* kKey = "01 02 02 03 00 99";

// A random file of the pieces fingering files are made of, and of a few they
// should not hold.
std::string randomFile(std::mt19937& rng, const std::string& key) {
    const auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    static const char* const kHeaders[] = {"*",     "*m",    "*7", "*\xEC\xE0\xE6\xEE\xF0",
                                           "*sus7", "*m7-5", "x*y"};
    static const char* const kEnds[] = {"\r\n", "\r\n", "\r\n", "\r", "\n\r", "\r\n\n", "\r\r\n"};
    std::string text;
    const size_t pieces = pick(400);
    for (size_t p = 0; p < pieces; ++p) {
        std::string line;
        switch (pick(12)) {
            case 0:
                line = kHeaders[pick(std::size(kHeaders))];
                break;
            case 1:
                line = key;
                break;
            case 2: {  // a piece of the key, perhaps empty
                const size_t from = pick(key.size() + 1);
                line = key.substr(from, pick(key.size() - from + 1));
                break;
            }
            case 3:  // the key with one byte changed
                line = key;
                if (!line.empty()) {
                    line[pick(line.size())] = "0123456789 *"[pick(12)];
                }
                break;
            case 4:  // longer than the key
                line = key + std::string(1 + pick(100), "0123 "[pick(5)]);
                break;
            case 5:
                line = std::string(1, "\x1A\r\n*"[pick(4)]);
                break;
            default:  // a fingering line much like the key
                for (int s = 0; s < 6; ++s) {
                    line += s == 0 ? "" : " ";
                    line += std::string(1, "0019"[pick(4)]) + "0123456789"[pick(10)];
                }
                break;
        }
        text += line;
        text += kEnds[pick(std::size(kEnds))];
    }
    if (pick(4) == 0 && !text.empty()) {
        text.resize(pick(text.size()));  // ends within a line
    }
    return text;
}

class PlainReading : public LibraryDir {};

}  // namespace

TEST_F(PlainReading, LookupAndScanAnswerAsTheLineByLineReadings) {
    std::mt19937 rng(20261215);
    const std::string keys[] = {kKey, kKey, "01 02 2 03 00 99", "1 2", "01 02 02 03 00 99 *", "0"};
    for (int round = 0; round < 400; ++round) {
        const std::string& key = keys[static_cast<size_t>(round) % std::size(keys)];
        const std::string bytes = randomFile(rng, key);
        write("C.apl", bytes);
        SCOPED_TRACE("round " + std::to_string(round) + ", key \"" + key + "\"");

        std::vector<std::string> names;
        ladoris::identifyChord(reader, dir, key, ladoris::NamingMode::Europe,
                               [&](const std::string& name) { names.push_back(name); });
        const std::vector<std::string> lines = plain::lines(bytes);
        EXPECT_EQ(names, plain::scan(lines, key));

        for (const std::string header : {"*", "*m", "*7", "*sus7", "*\xEC\xE0\xE6\xEE\xF0", kKey}) {
            std::vector<std::string> got;
            const LookupOutcome outcome =
                ladoris::applicature(reader, dir, "C.apl", header,
                                     [&](std::string_view line) { got.emplace_back(line); });
            const plain::Taken want = plain::lookup(lines, header);
            EXPECT_EQ(got, want.lines) << "header " << header;
            EXPECT_EQ(outcome, want.tooLong ? LookupOutcome::TooLong : LookupOutcome::Done)
                << "header " << header;
        }
    }
}

// A line beyond the reader's bound is reported where the walk meets it, after
// what came before it was delivered.
TEST_F(PlainReading, TooLongLineIsStillReportedInItsPlace) {
    std::string bytes;
    for (int i = 0; i < 200; ++i) {
        bytes += "*\r\n00 00 00 00 00 00\r\n";
    }
    bytes += std::string(kKey) + "\r\n*m\r\n" + kKey + "\r\n*\r\n";
    bytes += std::string(70000, '0') + "\r\n*m\r\n" + kKey + "\r\n*\r\n";
    write("C.apl", bytes);

    std::vector<std::string> names;
    EXPECT_THROW(ladoris::identifyChord(reader, dir, kKey, ladoris::NamingMode::Europe,
                                        [&](const std::string& name) { names.push_back(name); }),
                 ladoris::Error);
    EXPECT_EQ(names, (std::vector<std::string>{"C  ", "Cm  "}));

    std::vector<std::string> lines;
    EXPECT_THROW(ladoris::applicature(reader, dir, "C.apl", "*m",
                                      [&](std::string_view line) { lines.emplace_back(line); }),
                 ladoris::Error);
    EXPECT_EQ(lines, std::vector<std::string>{kKey});
}

// Short lines right before and after header lines, with each kind of line end,
// moved one byte at a time, long lines keeping each short one apart.
TEST_F(PlainReading, ShortLinesBesideHeadersAtEveryOffset) {
    const std::string apart = std::string(100, 'x');
    for (const std::string end : {"\r\n", "\r", "\n\r", "\r\r\n"}) {
        for (size_t offset = 0; offset < 70; ++offset) {
            std::string bytes = std::string(70 + offset, 'x') + end;
            for (const std::string lines : {"*m|0|*", "*|2 03|*7", "1|*", "*|9", "x*|03"}) {
                for (size_t from = 0, bar = 0; bar != std::string::npos; from = bar + 1) {
                    bar = lines.find('|', from);
                    bytes += lines.substr(from, bar - from) + end;
                }
                bytes += apart + end;
            }
            write("C.apl", bytes);
            SCOPED_TRACE("offset " + std::to_string(offset));
            std::vector<std::string> names;
            ladoris::identifyChord(reader, dir, kKey, ladoris::NamingMode::Europe,
                                   [&](const std::string& name) { names.push_back(name); });
            EXPECT_EQ(names, plain::scan(plain::lines(bytes), kKey));
        }
    }
}
