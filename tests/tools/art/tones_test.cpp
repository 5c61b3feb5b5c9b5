// The reference tones: format, length, pitch within a cent, a natural decay
// and no click at either end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/art/art_files.h"
#include "tests/tools/art/tone_analysis.h"
#include "tools/art/artgen.h"

namespace {

namespace fs = std::filesystem;
using ladoris::art::testing::freshTempDir;
using ladoris::art::testing::measureFundamental;
using ladoris::art::testing::readBytes;
using ladoris::art::testing::readWav;
using ladoris::art::testing::Tone;

// Root mean square of the samples in [from, to); to must exceed from.
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(Tones, OpenStringsInTuneWithoutClicks) {
    const fs::path dir = freshTempDir("tones");
    ladoris::art::writeTones(dir);
    // Target frequencies of strings 1 to 6. One cent is a ratio of about 1.00058, so 330.0 Hz
    // against 329.63 is about 1.9 cents and fails.
    const double targets[6] = {329.63, 246.94, 196.00, 146.83, 110.00, 82.41};
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE("string " + std::to_string(s));
        const Tone t = readWav(readBytes(dir / (std::to_string(s) + ".wav")));
        const std::size_t n = t.samples.size();
        // For example, 176400 samples at 44100 Hz give 4.0 s.
        const double seconds = static_cast<double>(n) / t.sampleRate;
        EXPECT_GE(seconds, 3.5);
        EXPECT_LE(seconds, 4.5);
        // Guarantees that the half-second windows at both ends and the five samples at each end
        // lie inside the tone.
        ASSERT_GT(n, 44100u);

        const double f = measureFundamental(t.samples, t.sampleRate);
        const double cents = 1200.0 * std::log2(f / targets[s - 1]);
        EXPECT_LT(std::abs(cents), 1.0) << "measured " << f << " Hz";

        // Silence at both ends, reached smoothly; no jump anywhere.
        EXPECT_LE(std::abs(t.samples.front()), 1);
        EXPECT_LE(std::abs(t.samples.back()), 1);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_LT(std::abs(t.samples[i]), 100) << "sample " << i;
            EXPECT_LT(std::abs(t.samples[n - 1 - i]), 100) << "sample " << n - 1 - i;
        }
        // Largest step between neighbouring samples; a click shows as a jump of 8000 or more.
        int jump = 0;
        for (std::size_t i = 1; i < n; ++i) {
            jump = std::max(jump, std::abs(t.samples[i] - t.samples[i - 1]));
        }
        EXPECT_LT(jump, 8000);

        // Loud at the start, dying away; not clipped.
        const double first = rms(t.samples, 0, 44100 / 2);
        // 22050 samples are the last half second at 44100 Hz; first above four times last means
        // the tone decays.
        const double last = rms(t.samples, n - 44100 / 2, n);
        EXPECT_GT(first, 3000.0);
        EXPECT_GT(first, 4.0 * last);
        // Only the positive limit is checked: a peak reaching 32767 counts as clipped.
        EXPECT_LT(*std::max_element(t.samples.begin(), t.samples.end()), 32767);
    }
    fs::remove_all(dir);
}

}  // namespace
