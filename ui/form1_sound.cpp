// Hearing the fingering: what the fretboard shows, strummed or picked in the
// data folder's tuning through a sound output of its own, beside the tuner's
// tone.
#include <QAction>

#include "platform/audio/soundoutput.h"
#include "platform/widgets/errorbox.h"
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

void TForm1::buildPlayActions() {
    const auto add = [this](const QString& text, const char* name, Qt::Key key,
                            ladoris::sound::Stroke stroke) {
        QAction* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        // A function key: the same in every keyboard layout, and no letter is
        // taken from the buttons' mnemonics. Shown beside the item in the menu,
        // also where the desktop hides the keys of context menus.
        action->setShortcut(QKeySequence(key));
        action->setShortcutVisibleInContextMenu(true);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, stroke] { ladoris::guarded([this, stroke] { playBoard(stroke); }); });
        addAction(action);  // the key works wherever the focus is in the window
        return action;
    };
    strumAction_ = add(QStringLiteral("Сыграть аккорд"), "StrumAction", Qt::Key_F5,
                       ladoris::sound::Stroke::Strum);
    pickAction_ = add(QStringLiteral("Сыграть перебором"), "PickAction", Qt::Key_F6,
                      ladoris::sound::Stroke::Pick);
}

// Chords sound at A4 = 440 Hz, the pitch the fingering files' tunings are
// written at; a new play cuts the one before it with a short fade.
void TForm1::playBoard(ladoris::sound::Stroke stroke) {
    const std::optional<std::array<int, 6>> shape = model_.shapeToPlay();
    if (!shape) {
        return;  // nothing shown, nothing played
    }
    ladoris::sound::Performance performance(model_.tuning(), *shape, stroke);
    if (performance.silent()) {
        return;
    }
    if (player_ == nullptr) {
        player_ = new ladoris::SoundOutput(this);  // SDL is loaded at the first play
    }
    player_->play(std::make_unique<PerformanceSource>(std::move(performance)));
}
