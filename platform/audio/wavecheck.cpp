#include "platform/audio/wavecheck.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "files/littleendian.h"

namespace ladoris {

namespace {

// Format tags of the encodings SDL decodes.
constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kFloat = 0x0003;
constexpr std::uint16_t kALaw = 0x0006;
constexpr std::uint16_t kMuLaw = 0x0007;
constexpr std::uint16_t kImaAdpcm = 0x0011;
constexpr std::uint16_t kExtensible = 0xFFFE;

// The sub-format GUID of an extensible header is the format tag in its first
// two bytes followed by these fourteen.
constexpr std::array<unsigned char, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool isTag(std::string_view b, std::size_t at, const char (&tag)[5]) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

std::uint64_t mulSat(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? UINT64_MAX : r;
}

struct Chunk {
    std::size_t body = 0;    // offset of its first byte
    std::uint64_t size = 0;  // as its header claims
    bool found = false;
};

}  // namespace

WaveCheck checkWave(std::string_view bytes) {
    WaveCheck result;
    // The chunks start after "RIFF", the size and "WAVE", or right after a
    // bare "WAVE".
    std::size_t pos = 0;
    if (isTag(bytes, 0, "RIFF") && isTag(bytes, 8, "WAVE")) {
        pos = 12;
    } else if (isTag(bytes, 0, "WAVE")) {
        pos = 4;
    } else {
        return result;
    }

    // The first "fmt " chunk before the first "data" chunk, stepping from chunk
    // to chunk as SDL does (a chunk of odd size is followed by a pad byte). SDL
    // may stop earlier, at the size the RIFF header gives; it then finds no data
    // chunk and reports that itself.
    Chunk fmt;
    Chunk data;
    while (pos <= bytes.size() && bytes.size() - pos >= 8) {
        const std::uint64_t size = le32(bytes, pos + 4);
        const std::size_t body = pos + 8;
        if (isTag(bytes, pos, "fmt ") && !fmt.found) {
            fmt = Chunk{body, size, true};
        } else if (isTag(bytes, pos, "data")) {
            data = Chunk{body, size, true};
            break;
        }
        const std::uint64_t next = body + size + (size & 1);
        if (next > bytes.size()) {
            break;
        }
        pos = static_cast<std::size_t>(next);
    }
    if (!fmt.found || !data.found) {
        return result;
    }
    const std::size_t fmtBytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(fmt.size, bytes.size() - fmt.body));
    if (fmtBytes < 16) {
        return result;
    }
    const std::string_view f = bytes.substr(fmt.body, fmtBytes);
    std::uint16_t encoding = le16(f, 0);
    const std::uint16_t channels = le16(f, 2);
    const std::uint32_t rate = le32(f, 4);
    const std::uint16_t blockAlign = le16(f, 12);
    const std::uint16_t bits = le16(f, 14);
    const std::uint16_t extSize = f.size() >= 18 ? le16(f, 16) : 0;
    const std::uint16_t samplesPerBlock = f.size() >= 20 ? le16(f, 18) : 0;
    if (encoding == kExtensible) {
        const bool known = f.size() >= 40 && extSize >= 22 &&
                           std::memcmp(f.data() + 26, kGuidTail.data(), kGuidTail.size()) == 0;
        encoding = known ? le16(f, 24) : 0;
    }
    switch (encoding) {
        case kPcm:
        case kMsAdpcm:
        case kFloat:
        case kALaw:
        case kMuLaw:
        case kImaAdpcm:
            break;
        default:
            return result;  // SDL refuses the format before it reads the data
    }
    if (channels == 0 || blockAlign == 0 || bits == 0) {
        return result;  // likewise
    }

    result.found = true;
    result.rate = rate;
    result.dataBytes = data.size;
    const std::uint64_t d = data.size;
    switch (encoding) {
        case kPcm:
            result.decodedBound = bits == 24 ? d / 3 * 4 + 4 : d;  // 24 bits widen to 32
            break;
        case kFloat:
            result.decodedBound = d;
            break;
        case kALaw:
        case kMuLaw:
            result.decodedBound = mulSat(d, 2);  // 8 bits to 16
            break;
        default: {
            // ADPCM: 4 bits to 16, or the samples per block that the header
            // claims for every block begun, whichever is more.
            const std::uint64_t blocks = (d + blockAlign - 1) / blockAlign;
            const std::uint64_t claimed =
                mulSat(mulSat(blocks, samplesPerBlock), std::uint64_t{channels} * 2);
            result.decodedBound = std::max(mulSat(d, 4), claimed);
            break;
        }
    }

    if (rate < WaveLimits::kMinRate || rate > WaveLimits::kMaxRate) {
        result.refusal = "sample rate of " + std::to_string(rate) + " Hz, not between " +
                         std::to_string(WaveLimits::kMinRate) + " and " +
                         std::to_string(WaveLimits::kMaxRate) + " Hz";
    } else if (data.size > bytes.size() - data.body) {
        result.refusal = "cut off inside its sound data";
    } else if (result.decodedBound > WaveLimits::kMaxDecodedBytes) {
        result.refusal = "longer than " +
                         std::to_string(WaveLimits::kMaxDecodedBytes / (1024 * 1024)) +
                         " MiB once decoded";
    }
    return result;
}

}  // namespace ladoris
