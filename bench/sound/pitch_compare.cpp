// The listening tuner's detector against aubio's, on the same sounds: plucked
// open strings of three tunings from the program's synthesis at 48 kHz, each
// detuned by 0, ±3, ±10 and ±25 cents; a low E whose fundamental lies 30 dB
// under its second partial; noise and silence. Every detector's per-frame
// input passes the same low pass (sound::LowPass) and its estimates the same
// steadying (sound::SteadyReading), so the table compares the detectors alone. aubio is loaded with
// dlopen when it is installed (libaubio5); without it only the program's detector is measured.
//
// Prints two Markdown tables, one row per string and one per kind of sound,
// and a summary line per detector that scripts/bench.sh shows with the targets. Exits non-zero when
// the program's detector misses one of them. With --own, measures only that one.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "sound/pitch.h"
#include "tests/sound/signals.h"
#include "tools/tuning/tuning.h"

namespace {

using ladoris::sound::kListenRate;
constexpr double kLead = 0.3;        // silence before each pluck
constexpr double kSettleFrom = 0.5;  // seconds after the pluck: the settled part
constexpr double kSettleTo = 1.5;
constexpr std::size_t kBlock = 480;  // samples handed over at a time: 10 ms

// A detector as the harness drives it.
class Listener {
  public:
    virtual ~Listener() = default;
    virtual const char* name() const = 0;
    virtual void reset() = 0;
    virtual void feed(const float* samples, std::size_t count) = 0;
    virtual std::optional<double> reading() const = 0;
};

class Own : public Listener {
  public:
    const char* name() const override { return "Ладорис (YIN)"; }
    void reset() override { tracker_.reset(); }
    void feed(const float* s, std::size_t n) override { tracker_.feed(s, n); }
    std::optional<double> reading() const override { return tracker_.frequency(); }

  private:
    ladoris::sound::PitchTracker tracker_;
};

// aubio 0.4's pitch interface, as libaubio5 exports it (single precision).
struct FVec {
    unsigned length;
    float* data;
};
struct AubioApi {
    void* (*newPitch)(const char*, unsigned, unsigned, unsigned);
    void (*pitchDo)(void*, const FVec*, FVec*);
    unsigned (*setUnit)(void*, const char*);
    unsigned (*setSilence)(void*, float);
    float (*confidence)(void*);
    void (*deletePitch)(void*);
    FVec* (*newFVec)(unsigned);
    void (*deleteFVec)(FVec*);
};

std::optional<AubioApi> loadAubio() {
    void* lib = dlopen("libaubio.so.5", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        return std::nullopt;
    }
    AubioApi api{};
    bool ok = true;
    const auto take = [&](auto& fn, const char* symbol) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, symbol));
        ok = ok && fn != nullptr;
    };
    take(api.newPitch, "new_aubio_pitch");
    take(api.pitchDo, "aubio_pitch_do");
    take(api.setUnit, "aubio_pitch_set_unit");
    take(api.setSilence, "aubio_pitch_set_silence");
    take(api.confidence, "aubio_pitch_get_confidence");
    take(api.deletePitch, "del_aubio_pitch");
    take(api.newFVec, "new_fvec");
    take(api.deleteFVec, "del_fvec");
    if (!ok) {
        return std::nullopt;
    }
    return api;
}

// aubio's detector `method` on windows of 4096 samples (two periods of E1) every
// 10 ms, silent below -60 dB as ours; an estimate counts when its confidence
// is at least `confidence`. For yin and yinfast the confidence is one less the
// depth of the chosen dip, so 0.85 takes the estimates that ours would: a dip
// under 0.15.
class Aubio : public Listener {
  public:
    Aubio(const AubioApi& api, const char* method, double confidence)
        : api_(api),
          method_(method),
          label_(std::string("aubio ") + method),
          confidence_(confidence) {
        open();
    }
    ~Aubio() override { close(); }
    const char* name() const override { return label_.c_str(); }
    void reset() override {
        close();
        open();
    }
    void feed(const float* s, std::size_t n) override {
        for (std::size_t i = 0; i < n; ++i) {
            in_->data[filled_++] = lowPass_(s[i]);
            if (filled_ == kBlock) {
                filled_ = 0;
                api_.pitchDo(pitch_, in_, out_);
                const double f = out_->data[0];
                steady_.add(f > 0.0 && api_.confidence(pitch_) >= confidence_
                                ? std::optional<double>(f)
                                : std::nullopt);
            }
        }
    }
    std::optional<double> reading() const override { return steady_.value(); }

  private:
    void open() {
        pitch_ = api_.newPitch(method_, 4096, kBlock, kListenRate);
        api_.setUnit(pitch_, "Hz");
        api_.setSilence(pitch_, -60.0f);
        in_ = api_.newFVec(kBlock);
        out_ = api_.newFVec(1);
        filled_ = 0;
        lowPass_.reset();
        steady_.reset();
    }
    void close() {
        api_.deletePitch(pitch_);
        api_.deleteFVec(in_);
        api_.deleteFVec(out_);
    }
    AubioApi api_;
    const char* method_;
    std::string label_;
    double confidence_;
    void* pitch_ = nullptr;
    FVec* in_ = nullptr;
    FVec* out_ = nullptr;
    std::size_t filled_ = 0;
    ladoris::sound::LowPass lowPass_{kListenRate};
    ladoris::sound::SteadyReading steady_;
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What one detector made of one sound.
struct Outcome {
    std::optional<double> firstMs;  // from the pluck to the first reading
    double worst = 0.0;             // largest |error| in the settled part, cents
    double moves = 0.0;             // highest minus lowest reading there, cents
    int octaves = 0;                // readings more than half an octave off
    int readings = 0;               // frames with a reading
};

Outcome listen(Listener& l, const std::vector<float>& sound, std::optional<double> truth,
               double& cpu) {
    l.reset();
    Outcome o;
    const auto onset = static_cast<std::size_t>(kLead * kListenRate);
    double low = 1e9;
    double high = -1e9;
    const double start = cpuSeconds();
    for (std::size_t at = 0; at < sound.size(); at += kBlock) {
        const std::size_t n = std::min(kBlock, sound.size() - at);
        l.feed(sound.data() + at, n);
        const auto r = l.reading();
        if (!r) {
            continue;
        }
        ++o.readings;
        if (!truth) {
            continue;
        }
        const double t = static_cast<double>(at + n - onset) / kListenRate;
        const double cents = 1200.0 * std::log2(*r / *truth);
        if (!o.firstMs) {
            o.firstMs = t * 1000.0;
        }
        if (std::abs(cents) > 600.0) {
            ++o.octaves;
        }
        if (t >= kSettleFrom && t <= kSettleTo) {
            o.worst = std::max(o.worst, std::abs(cents));
            low = std::min(low, cents);
            high = std::max(high, cents);
        }
    }
    cpu += cpuSeconds() - start;
    o.moves = high >= low ? high - low : 0.0;
    if (truth && high < low) {
        o.worst = 1e9;  // never settled
    }
    return o;
}

// The worst of several outcomes.
void fold(Outcome& into, const Outcome& o) {
    if (!o.firstMs) {
        into.firstMs = 1e9;
    } else if (!into.firstMs || *o.firstMs > *into.firstMs) {
        into.firstMs = o.firstMs;
    }
    into.worst = std::max(into.worst, o.worst);
    into.moves = std::max(into.moves, o.moves);
    into.octaves += o.octaves;
    into.readings += o.readings;
}

std::string cell(const Outcome& o) {
    char b[96];
    if (o.worst >= 1e9 || !o.firstMs || *o.firstMs >= 1e9) {
        std::snprintf(b, sizeof b, "no steady reading, %d octave", o.octaves);
    } else {
        std::snprintf(b, sizeof b, "%.2f / %.2f / %.0f ms / %d", o.worst, o.moves, *o.firstMs,
                      o.octaves);
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    const bool ownOnly = argc > 1 && std::string(argv[1]) == "--own";
    std::vector<std::unique_ptr<Listener>> detectors;
    detectors.push_back(std::make_unique<Own>());
    const auto aubio = ownOnly ? std::nullopt : loadAubio();
    if (aubio) {
        // yinfft reports no confidence (always 0), so its every estimate counts.
        detectors.push_back(std::make_unique<Aubio>(*aubio, "yinfft", 0.0));
        detectors.push_back(std::make_unique<Aubio>(*aubio, "yinfast", 0.85));
        detectors.push_back(std::make_unique<Aubio>(*aubio, "yin", 0.85));
    } else if (!ownOnly) {
        std::printf("aubio (libaubio.so.5) is not installed: the program's detector alone\n\n");
    }
    const std::size_t count = detectors.size();
    std::vector<double> cpu(count, 0.0);
    std::vector<double> audio(count, 0.0);
    std::vector<Outcome> tones(count);

    const auto header = [&](const char* first) {
        std::printf("| %s |", first);
        for (const auto& d : detectors) {
            std::printf(" %s |", d->name());
        }
        std::printf("\n|---|");
        for (std::size_t i = 0; i < count; ++i) {
            std::printf("---|");
        }
        std::printf("\n");
    };
    const auto print = [&](const std::string& label, const std::vector<Outcome>& outcomes) {
        std::printf("| %s |", label.c_str());
        for (const Outcome& o : outcomes) {
            std::printf(" %s |", cell(o).c_str());
        }
        std::printf("\n");
    };
    // The worst outcome of each detector over some sounds.
    const auto measure = [&](const std::vector<std::vector<float>>& sounds,
                             const std::vector<double>& truths) {
        std::vector<Outcome> worst(count);
        for (std::size_t k = 0; k < sounds.size(); ++k) {
            for (std::size_t i = 0; i < count; ++i) {
                fold(worst[i], listen(*detectors[i], sounds[k], truths[k], cpu[i]));
                audio[i] += static_cast<double>(sounds[k].size()) / kListenRate;
            }
        }
        return worst;
    };
    const auto plucks = [&](const ladoris::OpenPitch& tuning, const std::vector<int>& strings,
                            const std::vector<double>& detunings, double noise,
                            std::vector<double>& truths) {
        std::vector<std::vector<float>> sounds;
        for (const int string : strings) {
            for (const double cents : detunings) {
                sounds.push_back(signals::pluckedString(tuning, string, cents, kListenRate, kLead));
                if (noise > 0.0) {
                    const auto hiss = signals::whiteNoise(
                        noise, kListenRate,
                        static_cast<double>(sounds.back().size()) / kListenRate);
                    for (std::size_t j = 0; j < hiss.size(); ++j) {
                        sounds.back()[j] += hiss[j];
                    }
                }
                truths.push_back(signals::openFrequency(tuning, string, cents));
            }
        }
        return sounds;
    };
    const auto addTo = [&](std::vector<Outcome>& into, const std::vector<Outcome>& outcomes) {
        for (std::size_t i = 0; i < count; ++i) {
            fold(into[i], outcomes[i]);
        }
    };

    std::printf(
        "Each cell: worst settled error (cents) / how far the reading moved (cents) / "
        "slowest first reading after the pluck / readings an octave off, over detunings "
        "of 0, ±3, ±10 and ±25 cents. The settled part runs from %.1f s to %.1f s after the "
        "pluck.\n\n",
        kSettleFrom, kSettleTo);
    header("Open string");
    std::vector<std::pair<std::string, std::vector<Outcome>>> summary;
    const std::vector<double> detunings = {0.0, 3.0, -3.0, 10.0, -10.0, 25.0, -25.0};
    for (const char* folder : {"standard", "drop-d", "drop-c"}) {
        const ladoris::OpenPitch& tuning = ladoris::tuning::findPreset(folder)->openPitch;
        std::vector<Outcome> all(count);
        for (int string = 6; string >= 1; --string) {
            std::vector<double> truths;
            const auto outcomes = measure(plucks(tuning, {string}, detunings, 0.0, truths), truths);
            print(std::string(folder) + ", " + std::to_string(string) + " (" +
                      ladoris::pitchName(tuning[static_cast<std::size_t>(string - 1)]) + ")",
                  outcomes);
            addTo(all, outcomes);
        }
        addTo(tones, all);
        summary.emplace_back(std::string(folder) + ", every open string", all);
    }
    // The ends of the range, counted with the tones: E1 is a bass's lowest
    // string, E6 the top of a guitar's.
    {
        const ladoris::OpenPitch ends = {88, 59, 55, 50, 45, 28};
        std::vector<double> truths;
        const auto outcomes = measure(plucks(ends, {6, 1}, detunings, 0.0, truths), truths);
        addTo(tones, outcomes);
        summary.emplace_back("E1 and E6, the ends of the range", outcomes);
    }
    std::vector<double> weakTruths;
    std::vector<std::vector<float>> weakSounds;
    for (const double cents : {0.0, -10.0}) {
        weakSounds.push_back(signals::weakFundamentalE2(30.0, cents, kListenRate, kLead, 2.0));
        weakTruths.push_back(82.4068892282175 * std::exp2(cents / 1200.0));
    }
    const auto weak = measure(weakSounds, weakTruths);
    summary.emplace_back("E2, fundamental 30 dB under the second partial (0, -10 cents)", weak);
    // Under hiss the strings die away into it within the settled part: shown,
    // with no target.
    std::vector<double> hissTruths;
    const auto hiss = measure(
        plucks(ladoris::kStandardTuning, {6, 5, 4, 3, 2, 1}, {0.0, -10.0}, 0.003, hissTruths),
        hissTruths);
    summary.emplace_back("standard, white noise at -50 dBFS (0, -10 cents; no target)", hiss);
    std::vector<int> quiet(count, 0);
    const std::vector<std::vector<float>> nothing = {signals::whiteNoise(0.1, kListenRate, 2.0),
                                                     signals::whiteNoise(0.003, kListenRate, 2.0),
                                                     std::vector<float>(2 * kListenRate, 0.0f)};
    for (const auto& sound : nothing) {
        for (std::size_t i = 0; i < count; ++i) {
            quiet[i] += listen(*detectors[i], sound, std::nullopt, cpu[i]).readings;
            audio[i] += static_cast<double>(sound.size()) / kListenRate;
        }
    }

    std::printf("\n");
    header("Sound");
    for (const auto& [label, outcomes] : summary) {
        print(label, outcomes);
    }
    std::printf("| Noise (-20 and -50 dBFS) and silence: frames with a reading |");
    for (std::size_t i = 0; i < count; ++i) {
        std::printf(" %d |", quiet[i]);
    }
    std::printf("\n| CPU per second of sound (one core) |");
    for (std::size_t i = 0; i < count; ++i) {
        std::printf(" %.2f %% |", 100.0 * cpu[i] / audio[i]);
    }
    std::printf("\n\n");

    bool ownMeets = true;
    for (std::size_t i = 0; i < count; ++i) {
        const Outcome& t = tones[i];
        const bool weakRead = weak[i].octaves == 0 && weak[i].worst < 50.0;
        const bool meets = t.worst <= 0.5 && t.moves < 0.5 && t.firstMs && *t.firstMs <= 150.0 &&
                           t.octaves == 0 && weakRead && quiet[i] == 0 && cpu[i] / audio[i] < 0.05;
        std::printf(
            "pitch %-16s settled error <= %.2f cents (target 0.5), moves <= %.2f cents "
            "(target < 0.5), first reading <= %.0f ms (target 150), octave errors %d, "
            "weak-fundamental E2 %s, noise/silence readings %d, CPU %.2f %% (target < "
            "5 %%): %s; under hiss %.2f cents, %d octave errors\n",
            detectors[i]->name(), t.worst, t.moves, t.firstMs.value_or(1e9), t.octaves,
            weakRead ? "read as E2" : "NOT read as E2", quiet[i], 100.0 * cpu[i] / audio[i],
            meets ? "meets all" : "MISSES", hiss[i].worst, hiss[i].octaves);
        if (i == 0) {
            ownMeets = meets;
        }
    }
    return ownMeets ? 0 : 1;
}
