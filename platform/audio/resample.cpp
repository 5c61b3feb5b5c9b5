/*
 * Reads interleaved samples of one of four types as doubles, finds each channel's value at frame k
 * * ratio by Catmull-Rom interpolation over four neighbouring frames, and writes it back in the
 * same type. resampleTone chooses the template instance by sample type, and load and store do the
 * conversions each way.
 */
#include "platform/audio/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ladoris {

namespace {

template <typename T>
double load(const std::uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::is_same_v<T, std::uint8_t>) {
        // Unsigned 8-bit samples are centred on 128, so they are shifted to centre on zero like
        // the others: byte 200 becomes 72.0.
        return double(v) - 128.0;
    } else {
        return double(v);
    }
}

template <typename T>
void store(std::uint8_t* p, double x) {
    T v;
    if constexpr (std::is_same_v<T, float>) {
        v = static_cast<float>(x);
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        // Shifted back and held to 0..255: 72.4 becomes 200.
        v = static_cast<T>(std::clamp(std::lround(x + 128.0), 0L, 255L));
    } else {
        // Held to the range first: 32-bit values are rounded as doubles.
        const double held = std::clamp(x, double(std::numeric_limits<T>::min()),
                                       double(std::numeric_limits<T>::max()));
        v = static_cast<T>(std::llround(held));
    }
    std::memcpy(p, &v, sizeof v);
}

template <typename T>
std::vector<std::uint8_t> resampleAs(const std::uint8_t* data, std::size_t bytes, int channels,
                                     double ratio) {
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t frame = sizeof(T) * ch;
    const std::size_t frames = bytes / frame;
    if (frames == 0) {
        return {};
    }
    // The output frame count: 5 frames at ratio 2 give 4 / 2 + 1 = 3, read at frames 0, 2 and 4;
    // at ratio 0.5 they give 9.
    const auto outFrames = static_cast<std::size_t>(double(frames - 1) / ratio) + 1;
    std::vector<std::uint8_t> out(outFrames * frame);
    const auto last = static_cast<std::ptrdiff_t>(frames - 1);
    for (std::size_t k = 0; k < outFrames; ++k) {
        const double x = double(k) * ratio;
        const auto i = static_cast<std::ptrdiff_t>(x);
        const double t = x - double(i);
        const auto at = [&](std::ptrdiff_t f, std::size_t c) {
            // Neighbours outside the tone repeat its end frame.
            return load<T>(data + std::size_t(std::clamp<std::ptrdiff_t>(f, 0, last)) * frame +
                           c * sizeof(T));
        };
        for (std::size_t c = 0; c < ch; ++c) {
            const double p0 = at(i - 1, c), p1 = at(i, c), p2 = at(i + 1, c), p3 = at(i + 2, c);
            // At t = 0 this gives p1 and at t = 1 it gives p2, so an output frame that lands on an
            // input frame copies it exactly.
            const double y =
                p1 +
                0.5 * t *
                    (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
            store<T>(out.data() + k * frame + c * sizeof(T), y);
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> resampleTone(const std::uint8_t* data, std::size_t bytes, SampleType type,
                                       int channels, double ratio) {
    switch (type) {
        case SampleType::U8:
            return resampleAs<std::uint8_t>(data, bytes, channels, ratio);
        case SampleType::S16:
            return resampleAs<std::int16_t>(data, bytes, channels, ratio);
        case SampleType::S32:
            return resampleAs<std::int32_t>(data, bytes, channels, ratio);
        case SampleType::F32:
            return resampleAs<float>(data, bytes, channels, ratio);
    }
    // Reached only for a value outside the four enumerators; the result is then empty.
    return {};
}

}  // namespace ladoris
