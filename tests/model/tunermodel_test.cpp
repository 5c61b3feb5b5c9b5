// The tuner's model driven through its events, with an imitation of the tone
// player that keeps the wave device's contract (an open that fails leaves no
// device open; play and stop without one raise "No MCI device open") and an
// imitation of the audio input. Each step says what the model asked of them,
// what it raised, and the controls and state it leaves.
#include "model/tunermodel.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "files/error.h"
#include "tests/sound/signals.h"

namespace {

using ladoris::TunerControls;
using ladoris::TunerModel;
using ladoris::TunerState;

// What the model asked of the player and the input, in order.
struct Log {
    // Player and Input write into the same Log, so calls from both appear in one list in the order
    // the model made them, as in "input stop, file 1.wav, ...".
    std::vector<std::string> calls;
    void add(std::string call) { calls.push_back(std::move(call)); }
    // Joins the calls with ", " and empties the list, so each step is checked only against what
    // its own event asked; a step that asked nothing yields "", which matches rows whose calls are
    // "".
    std::string take() {
        std::string joined;
        for (const std::string& c : calls) {
            joined += (joined.empty() ? "" : ", ") + c;
        }
        calls.clear();
        return joined;
    }
};

// Imitates the tone player by writing each call into the shared log. An open of a file named in
// missing throws and leaves no device open, and play or stop without an open device throws "No MCI
// device open". Each call is logged before it can throw, so a step that raises still shows the
// call it tried, as in "no notify, wait, stop" with "No MCI device open".
class Player : public ladoris::TonePlayer {
  public:
    explicit Player(Log& log) : log_(log) {}
    // Checked against the last name passed to setFileName; scenarios fill it with Missing1 or
    // Missing4 and empty it with Mended.
    std::set<std::string> missing;  // files that cannot be opened

    void setFileName(const char* name) override {
        file_ = name;
        log_.add(std::string("file ") + name);
    }
    void setPitchRatio(double ratio) override {
        char text[32];
        // Four decimals make the ratio at A4 = 432 come out as "ratio 0.9818" (432 / 440 =
        // 0.98181...) and the default as "ratio 1.0000", as the scenarios expect.
        std::snprintf(text, sizeof text, "ratio %.4f", ratio);
        log_.add(text);
    }
    void setNotify(bool on) override { log_.add(on ? "notify" : "no notify"); }
    void setWait(bool on) override { log_.add(on ? "wait" : "no wait"); }
    void open() override {
        log_.add("open");
        // Cleared before the check, so an open that fails also drops a device opened earlier, and
        // a later play or stop raises.
        open_ = false;
        if (missing.count(file_) != 0) {
            throw ladoris::Error("Cannot open wave file \"" + file_ + "\": File not found");
        }
        open_ = true;
    }
    void play() override {
        log_.add("play");
        requireOpen();
    }
    void stop() override {
        log_.add("stop");
        requireOpen();
    }
    void close() override {
        log_.add("close");
        // Close never throws, with or without a device open.
        open_ = false;
    }

  private:
    void requireOpen() const {
        if (!open_) {
            throw ladoris::Error("No MCI device open");
        }
    }
    Log& log_;
    std::string file_;
    bool open_ = false;
};

// Imitates the audio input through the same log. refuse makes start throw after logging it; fail
// makes the next take log "input gives up" and throw; otherwise take hands over whatever is
// pending.
class Input : public ladoris::SoundInput {
  public:
    explicit Input(Log& log) : log_(log) {}
    bool refuse = false;  // start fails, as with no input device
    bool fail = false;    // the next take finds the input given up
    std::vector<float> pending;

    void start(int rate) override {
        log_.add("input start " + std::to_string(rate));
        if (refuse) {
            throw ladoris::Error("Cannot open the audio input: no device");
        }
    }
    void stop() override { log_.add("input stop"); }
    void take(std::vector<float>& out) override {
        if (fail) {
            log_.add("input gives up");
            throw ladoris::Error("The audio input has stopped");
        }
        // Appends rather than replaces, then empties pending, so each buffer given to the input
        // reaches the model once.
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
    }

  private:
    Log& log_;
};

// Most events call the model; Missing1, Missing4, Mended, InputRefuses and InputFails only change
// the imitations, log nothing and leave the model's controls and state as they were.
enum class Event {
    Create,
    Choose4,
    Play,
    Stop,
    Notice,
    End,
    ListenOn,
    ListenOff,
    Samples,
    A4At432,
    Missing1,
    Missing4,
    Mended,
    InputRefuses,
    InputFails
};

// Everything in a step except event is checked after the event runs: the calls logged, the start
// of any error raised, then the controls and state.
struct Step {
    Event event;
    const char* calls;  // what the model asked, in order
    const char* error;  // what it raised, "" for nothing
    TunerControls controls;
    TunerState state;
};

// kAsMade has all five controls on, before a create has succeeded; kIdle differs from it only in
// the second; kPlaying is the opposite of kIdle in every field.
constexpr TunerControls kAsMade{true, true, true, true, true};
constexpr TunerControls kIdle{true, false, true, true, true};
constexpr TunerControls kPlaying{false, true, false, false, false};
constexpr auto Idle = TunerState::Idle;
constexpr auto Playing = TunerState::Playing;
constexpr auto Listening = TunerState::Listening;

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// Each scenario runs against a fresh log, player, input and model. Where Play fails to open, the
// expected controls switch to kPlaying while the state stays Idle, and only a Stop, which itself
// raises, brings back kIdle.
const Scenario kScenarios[] = {
    {"the chosen tone loops until Stop",
     {
         {Event::Create, "file 1.wav, no wait, notify, open", "", kIdle, Idle},
         {Event::Notice, "", "", kIdle, Idle},  // the open's own notice
         {Event::Choose4, "", "", kIdle, Idle},
         {Event::Play, "file 4.wav, ratio 1.0000, open, no wait, notify, play", "", kPlaying,
          Playing},
         {Event::Notice, "play", "", kPlaying, Playing},
         {Event::Notice, "play", "", kPlaying, Playing},
         {Event::Stop, "no notify, wait, stop, close", "", kIdle, Idle},
         {Event::Notice, "", "", kIdle, Idle},  // the interrupted play's notice
         {Event::A4At432, "", "", kIdle, Idle},
         {Event::Play, "file 4.wav, ratio 0.9818, open, no wait, notify, play", "", kPlaying,
          Playing},
         {Event::End, "wait, close", "", kPlaying, Playing},
     }},
    {"a tone that cannot be opened on Play",
     {
         {Event::Create, "file 1.wav, no wait, notify, open", "", kIdle, Idle},
         {Event::Missing4, "", "", kIdle, Idle},
         {Event::Choose4, "", "", kIdle, Idle},
         {Event::Play, "file 4.wav, ratio 1.0000, open", "Cannot open wave file \"4.wav\"",
          kPlaying, Idle},
         {Event::Notice, "", "", kPlaying, Idle},
         {Event::ListenOn, "", "", kPlaying, Idle},  // no listening in the Playing arrangement
         {Event::Stop, "no notify, wait, stop", "No MCI device open", kIdle, Idle},
         {Event::Mended, "", "", kIdle, Idle},
         {Event::Play, "file 4.wav, ratio 1.0000, open, no wait, notify, play", "", kPlaying,
          Playing},
     }},
    {"the first tone missing at creation",
     {
         {Event::Missing1, "", "", kAsMade, Idle},
         {Event::Create, "file 1.wav, no wait, notify, open", "Cannot open wave file \"1.wav\"",
          kAsMade, Idle},
         {Event::Mended, "", "", kAsMade, Idle},
         {Event::Play, "no notify, wait, stop", "No MCI device open", kIdle, Idle},
         {Event::Play, "file 1.wav, ratio 1.0000, open, no wait, notify, play", "", kPlaying,
          Playing},
     }},
    {"listening, and no listening while a tone plays",
     {
         {Event::Create, "file 1.wav, no wait, notify, open", "", kIdle, Idle},
         {Event::ListenOn, "input start 48000", "", kIdle, Listening},
         {Event::ListenOn, "", "", kIdle, Listening},
         {Event::Samples, "", "", kIdle, Listening},
         {Event::Notice, "", "", kIdle, Listening},
         {Event::Play, "input stop, file 1.wav, ratio 1.0000, open, no wait, notify, play", "",
          kPlaying, Playing},
         {Event::ListenOn, "", "", kPlaying, Playing},
         {Event::Samples, "", "", kPlaying, Playing},
         {Event::Stop, "no notify, wait, stop, close", "", kIdle, Idle},
         {Event::ListenOn, "input start 48000", "", kIdle, Listening},
         {Event::ListenOff, "input stop", "", kIdle, Idle},
         {Event::ListenOff, "", "", kIdle, Idle},
     }},
    {"listening with the first tone missing at creation",
     {
         {Event::Missing1, "", "", kAsMade, Idle},
         {Event::Create, "file 1.wav, no wait, notify, open", "Cannot open wave file \"1.wav\"",
          kAsMade, Idle},
         {Event::ListenOn, "input start 48000", "", kAsMade, Listening},
         {Event::Stop, "no notify, wait, stop", "No MCI device open", kIdle, Listening},
         {Event::ListenOff, "input stop", "", kIdle, Idle},
     }},
    {"an input that cannot be had, or gives up",
     {
         {Event::Create, "file 1.wav, no wait, notify, open", "", kIdle, Idle},
         {Event::InputRefuses, "", "", kIdle, Idle},
         {Event::ListenOn, "input start 48000", "Cannot open the audio input: no device", kIdle,
          Idle},
         {Event::Samples, "", "", kIdle, Idle},
         {Event::InputFails, "", "", kIdle, Idle},
         {Event::ListenOn, "input start 48000", "", kIdle, Listening},
         {Event::Samples, "input gives up, input stop", "The audio input has stopped", kIdle, Idle},
     }},
};

TEST(TunerModel, EventsDriveThePlayerTheInputAndTheControls) {
    for (const Scenario& scenario : kScenarios) {
        Log log;
        Player player(log);
        Input input(log);
        // The constructor takes A4 as an int, so kDefaultA4 is converted here.
        TunerModel tuner(player, input, int(ladoris::kDefaultA4));
        int n = 0;
        for (const Step& step : scenario.steps) {
            // Names the scenario and the step, counted from 1, so a failure points to its row.
            SCOPED_TRACE(std::string(scenario.name) + ", step " + std::to_string(++n));
            // Stays empty when the event raises nothing.
            std::string error;
            try {
                switch (step.event) {
                    case Event::Create:
                        tuner.create();
                        break;
                    case Event::Choose4:
                        // Index 3 is the fourth string, which is why the next Play logs "file
                        // 4.wav".
                        tuner.chooseString(3);
                        break;
                    case Event::Play:
                        tuner.play();
                        break;
                    case Event::Stop:
                        tuner.stop();
                        break;
                    case Event::Notice:
                        tuner.noticeArrived();
                        break;
                    case Event::End:
                        tuner.end();
                        break;
                    case Event::ListenOn:
                        tuner.listen(true);
                        break;
                    case Event::ListenOff:
                        tuner.listen(false);
                        break;
                    case Event::Samples:
                        tuner.samplesArrived();
                        break;
                    case Event::A4At432:
                        // The next Play then logs ratio 0.9818 for the same file.
                        tuner.setA4(432);
                        break;
                    case Event::Missing1:
                        player.missing = {"1.wav"};
                        break;
                    case Event::Missing4:
                        player.missing = {"4.wav"};
                        break;
                    case Event::Mended:
                        player.missing.clear();
                        break;
                    case Event::InputRefuses:
                        input.refuse = true;
                        break;
                    case Event::InputFails:
                        // Clears refuse so the next ListenOn starts, and the failure surfaces only
                        // on the next take.
                        input.refuse = false;
                        input.fail = true;
                        break;
                }
            } catch (const ladoris::Error& e) {
                // Only ladoris::Error is caught; any other exception ends the test.
                error = e.what();
            }
            EXPECT_EQ(log.take(), step.calls);
            // The expected text only has to begin the message raised: "Cannot open wave file
            // \"4.wav\"" matches a message that goes on with ": File not found".
            EXPECT_EQ(error.substr(0, std::string(step.error).size()), step.error);
            // A prefix of length zero matches anything, so this check requires that an error was
            // raised exactly when the row expects one.
            EXPECT_EQ(error.empty(), std::string(step.error).empty()) << error;
            EXPECT_EQ(tuner.controls(), step.controls);
            EXPECT_EQ(tuner.state(), step.state);
            EXPECT_EQ(tuner.playing(), step.state == Playing);
        }
    }
}

// The file name is written whole from the string's constant; a choice
// outside the six strings changes nothing.
TEST(TunerModel, TheChosenStringsFileName) {
    Log log;
    Player player(log);
    Input input(log);
    TunerModel tuner(player, input, int(ladoris::kDefaultA4));
    tuner.create();
    // Fills a zeroed WaveName with the name and compares every element, trailing zeros included,
    // so characters left over from a longer earlier name would fail.
    const auto is = [&](const char* name) {
        TunerModel::WaveName expected = {};
        std::snprintf(expected, sizeof expected, "%s", name);
        return std::equal(std::begin(expected), std::end(expected), std::begin(tuner.waveName()));
    };
    EXPECT_TRUE(is("1.wav"));
    // Index 5 gives "6.wav", -1 and 6 lie outside 0 to 5 and leave it as it was, and 1 gives
    // "2.wav".
    for (const auto& [index, name] : {std::pair(5, "6.wav"), std::pair(-1, "6.wav"),
                                      std::pair(6, "6.wav"), std::pair(1, "2.wav")}) {
        tuner.chooseString(index);
        EXPECT_TRUE(is(name)) << index;
    }
}

constexpr int kRate = ladoris::sound::kListenRate;

// Feeds `sound` to a listening tuner in buffers as the input brings them,
// and returns every note it showed.
std::vector<std::string> notesHeard(TunerModel& tuner, Input& input,
                                    const std::vector<float>& sound) {
    std::vector<std::string> notes;
    // Hands the sound over 512 samples at a time, the last buffer shorter: 1000 samples arrive as
    // 512 and then 488.
    for (std::size_t at = 0; at < sound.size(); at += 512) {
        input.pending.assign(
            sound.begin() + static_cast<std::ptrdiff_t>(at),
            sound.begin() + static_cast<std::ptrdiff_t>(std::min(at + 512, sound.size())));
        tuner.samplesArrived();
        // Records a note only after buffers that leave a reading, so there can be fewer notes than
        // buffers.
        if (tuner.reading()) {
            notes.push_back(tuner.reading()->note);
        }
    }
    return notes;
}

// What is heard is read against A4 in the folder's tuning, and said; an input
// that stalls, or listening that stops, leaves nothing read.
TEST(TunerModel, ReadingWhileListening) {
    Log log;
    Player player(log);
    Input input(log);
    TunerModel tuner(player, input, int(ladoris::kDefaultA4));
    tuner.create();
    EXPECT_EQ(tuner.spoken(), "");
    tuner.listen(true);
    EXPECT_EQ(tuner.spoken(), "Тон не слышен");
    // String 6 is tuned to MIDI 38 (D2), while the signal is standard string 6 open, MIDI 40 (E2):
    // 2 semitones, 200 cents above the string.
    tuner.setTuning({64, 59, 55, 50, 45, 38});  // drop D
    // E2 plucked, and the first 0.6 s of its ring.
    std::vector<float> e2 = signals::pluckedString(ladoris::kStandardTuning, 6, 0, kRate, 0.2);
    // kRate * 8 / 10 samples are 0.8 s at any rate.
    e2.resize(kRate * 8 / 10);
    const auto notes = notesHeard(tuner, input, e2);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), "E2");
    ASSERT_TRUE(tuner.reading());
    EXPECT_NEAR(tuner.reading()->stringCents, 200, 0.5);
    // rfind from position 0 returns 0 only when the text begins with the given words.
    EXPECT_EQ(tuner.reading()->stringText.rfind("6 струна (D2): +200,", 0), 0u);
    EXPECT_EQ(tuner.spoken(), tuner.reading()->spoken);

    // A stall drops the reading and returns the spoken text to the no-tone message, but listening
    // goes on.
    tuner.inputStalled();
    EXPECT_FALSE(tuner.reading());
    EXPECT_EQ(tuner.spoken(), "Тон не слышен");
    EXPECT_TRUE(tuner.listening());
    // What was heard before the stall is forgotten: silence after it reads nothing.
    EXPECT_TRUE(notesHeard(tuner, input, std::vector<float>(kRate / 10, 0.0f)).empty());

    notesHeard(tuner, input, e2);
    EXPECT_TRUE(tuner.reading());
    // Stopping listening clears the reading and leaves the spoken text empty, not the no-tone
    // message.
    tuner.listen(false);
    EXPECT_FALSE(tuner.reading());
    EXPECT_EQ(tuner.spoken(), "");
}

// Samples far past full scale, which a float input may bring, are held to it
// before the tracker hears them: a plucked E2 at ±3.4e38 reads E2 and nothing
// else.
TEST(TunerModel, InputIsHeldToFullScale) {
    Log log;
    Player player(log);
    Input input(log);
    TunerModel tuner(player, input, int(ladoris::kDefaultA4));
    tuner.create();
    tuner.listen(true);
    std::vector<float> loud = signals::pluckedString(ladoris::kStandardTuning, 6, 0, kRate, 0.2);
    for (float& s : loud) {
        // Each sample becomes +FLT_MAX or -FLT_MAX by its sign, with zeros kept, giving a square
        // wave of the same period at the largest float magnitude.
        s = s > 0 ? FLT_MAX : s < 0 ? -FLT_MAX : 0.0f;
    }
    const auto notes = notesHeard(tuner, input, loud);
    ASSERT_FALSE(notes.empty());
    // Every note read must be E2, not just the last one.
    for (const std::string& note : notes) {
        EXPECT_EQ(note, "E2");
    }
}

}  // namespace
