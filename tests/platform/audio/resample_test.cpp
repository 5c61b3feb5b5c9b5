// A tone made over at another pitch, in every sample type a decoded tone comes
// in: the pitch moves by exactly the ratio, the level and the middle value
// stay, and the length shrinks or grows by the ratio.
#include "platform/audio/resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/platform/audio/sinemeasure.h"
#include "theory/tuning.h"

namespace {

using ladoris::SampleType;

constexpr double kRate = 48000;
constexpr double kHertz = 1000;
constexpr int kFrames = 48000;

struct TypeCase {
    SampleType type;
    std::size_t bytes;  // per sample
    double middle;      // the value of silence
    double amplitude;
};

// Sample i of a sine as the type stores it (in both channels of a frame).
void put(const TypeCase& c, std::uint8_t* p, double v) {
    const double x = c.middle + v * c.amplitude;
    switch (c.type) {
        case SampleType::U8: {
            const auto u = static_cast<std::uint8_t>(std::lround(x));
            std::memcpy(p, &u, 1);
            break;
        }
        case SampleType::S16: {
            const auto s = static_cast<std::int16_t>(std::lround(x));
            std::memcpy(p, &s, 2);
            break;
        }
        case SampleType::S32: {
            const auto s = static_cast<std::int32_t>(std::llround(x));
            std::memcpy(p, &s, 4);
            break;
        }
        case SampleType::F32: {
            const auto f = static_cast<float>(x);
            std::memcpy(p, &f, 4);
            break;
        }
    }
}

double get(const TypeCase& c, const std::uint8_t* p) {
    switch (c.type) {
        case SampleType::U8:
            return double(*p) - c.middle;
        case SampleType::S16: {
            std::int16_t s;
            std::memcpy(&s, p, 2);
            return s;
        }
        case SampleType::S32: {
            std::int32_t s;
            std::memcpy(&s, p, 4);
            return s;
        }
        case SampleType::F32: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
    }
    return 0;
}

class Resample : public ::testing::TestWithParam<std::tuple<TypeCase, double>> {};

TEST_P(Resample, MovesThePitchByTheRatio) {
    const auto [c, ratio] = GetParam();
    const int channels = 2;
    std::vector<std::uint8_t> tone(kFrames * channels * c.bytes);
    for (int i = 0; i < kFrames; ++i) {
        const double v = std::sin(2 * M_PI * kHertz * i / kRate);
        for (int ch = 0; ch < channels; ++ch) {
            put(c, tone.data() + (i * channels + ch) * c.bytes, v);
        }
    }
    const std::vector<std::uint8_t> out =
        ladoris::resampleTone(tone.data(), tone.size(), c.type, channels, ratio);
    const std::size_t frames = out.size() / (channels * c.bytes);
    EXPECT_EQ(frames, static_cast<std::size_t>((kFrames - 1) / ratio) + 1);
    for (int ch = 0; ch < channels; ++ch) {
        std::vector<double> s(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            s[i] = get(c, out.data() + (i * channels + ch) * c.bytes);
        }
        EXPECT_NEAR(sinemeasure::hertz(s, kRate), kHertz * ratio, 0.01);
        const double peak = *std::max_element(s.begin(), s.end());
        EXPECT_NEAR(peak / c.amplitude, 1.0, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, Resample,
    ::testing::Combine(::testing::Values(TypeCase{SampleType::U8, 1, 128, 100},
                                         TypeCase{SampleType::S16, 2, 0, 30000},
                                         TypeCase{SampleType::S32, 4, 0, 2.0e9},
                                         TypeCase{SampleType::F32, 4, 0, 0.9}),
                       // The lowest and the highest A4 over the one the tones are made at.
                       ::testing::Values(415.0 / ladoris::kTonesA4, 466.0 / ladoris::kTonesA4)));

// Values past an integer type's range, where the curve overshoots between
// samples at full scale, are held to it.
TEST(Resample, FullScaleIsHeldToTheRange) {
    std::vector<std::int16_t> square(1000);
    for (std::size_t i = 0; i < square.size(); ++i) {
        square[i] = (i / 10) % 2 != 0 ? 32767 : -32768;
    }
    const auto out = ladoris::resampleTone(reinterpret_cast<const std::uint8_t*>(square.data()),
                                           square.size() * 2, SampleType::S16, 1, 0.97);
    std::vector<std::int16_t> s(out.size() / 2);
    std::memcpy(s.data(), out.data(), out.size());
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 32767);
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), -32768);
}

}  // namespace
