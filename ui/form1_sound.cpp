// Hearing the fingering: what the fretboard shows, strummed or picked in the
// data folder's tuning, raised by the capo, through a sound output of its own,
// beside the tuner's tone.
#include "platform/audio/soundoutput.h"
#include "sound/pluck.h"
#include "ui/form1.h"

namespace {

// A strum or a pick, as the sound output plays it.
class PerformanceSource : public ladoris::PcmSource {
  public:
    explicit PerformanceSource(ladoris::sound::Performance performance)
        : performance_(std::move(performance)) {}
    std::size_t render(std::int16_t* out, std::size_t frames) override {
        return performance_.render(out, frames);
    }
    void fadeOut() override { performance_.fadeOut(); }

  private:
    ladoris::sound::Performance performance_;
};

}  // namespace

void TForm1::strumBoard() {
    playBoard(ladoris::sound::Stroke::Strum);
}

void TForm1::pickBoard() {
    playBoard(ladoris::sound::Stroke::Pick);
}

// Chords sound at A4 = 440 Hz, the pitch the fingering files' tunings are
// written at, and the capo's semitones above the frets shown; a new play cuts
// the one before it with a short fade.
void TForm1::playBoard(ladoris::sound::Stroke stroke) {
    const std::optional<std::array<int, 6>> shape = model_.shapeToPlay();
    if (!shape) {
        return;  // nothing shown, nothing played
    }
    ladoris::sound::Performance performance(model_.soundingTuning(), *shape, stroke);
    if (performance.silent()) {
        return;
    }
    if (player_ == nullptr) {
        player_ = new ladoris::SoundOutput(this);  // SDL is loaded at the first play
    }
    player_->play(std::make_unique<PerformanceSource>(std::move(performance)));
}
