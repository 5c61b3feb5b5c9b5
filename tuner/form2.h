#pragma once
// The tuner window: plays the reference tone of one of the six open strings in
// a loop, for tuning by ear, until the user stops it; and, in a strip under
// those controls, listens to the guitar and shows the nearest note, how far
// off it is in cents and which string of the data folder's tuning it belongs
// to, against a reference A4 the user sets.
//
// What the window knows lives in its model (model/tunermodel.h): each handler
// passes its event on, and the window then shows what the model holds, the
// enabled controls, FPlaying and FWaveName, Слушать and the reading included.
// Listening runs only while ListenBtn is down, whoever puts it down (a click,
// Space, a screen reader's toggle); it stops when the button comes up, when
// the window hides, and while a tone plays; it never starts by itself. The
// audio input is opened when listening starts, so SDL is not loaded before a
// tone is played or the guitar heard.
#include <memory>

#include "files/scopeguard.h"
#include "model/tunermodel.h"
#include "platform/widgets/form.h"
#include "theory/tuning.h"

class QSpinBox;
namespace ladoris {
class CaptureDevice;
class ComboBox;
class GlyphButton;
class Label;
class PushButton;
class UserSettings;
class WaveDevice;
}  // namespace ladoris
class ShadowLabel;
class TuningMeter;

class TForm2 : public ladoris::Form {
    Q_OBJECT
  public:
    // The tuner window, with the user's settings (A4).
    explicit TForm2(ladoris::UserSettings& settings);
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // Creation handler; the program body runs it once, after the window exists.
    void FormCreate();

    void ComboBoxNoteChange();
    void PlayBtnClick();
    void StopBtnClick();
    void CloseBtnClick();
    void MCIExNotify(int kind);

    // The listening strip's handlers: the toggle (down or up, however it got
    // there), the reference pitch, the samples the input has brought, and an
    // input that has brought nothing for a while.
    void ListenBtnToggle(bool checked);
    void SpinA4Change();
    void CaptureSamples();
    void CaptureStall();

    // The tuning of the data folder, whose strings LabelString names; standard
    // tuning until it is set.
    void setTuning(const ladoris::OpenPitch& tuning);
    const ladoris::OpenPitch& tuning() const { return tuner_->tuning(); }

    const ladoris::TunerModel& tuner() const { return *tuner_; }

    // Controls, in the order the window declares them.
    ladoris::GlyphButton* PlayBtn = nullptr;
    ladoris::GlyphButton* StopBtn = nullptr;
    ladoris::GlyphButton* CloseBtn = nullptr;
    ladoris::ComboBox* ComboBoxNote = nullptr;
    ladoris::WaveDevice* MCIEx = nullptr;
    ShadowLabel* RxLabel1 = nullptr;
    // The input listened to; like MCIEx, it loads nothing until it is used.
    ladoris::CaptureDevice* Capture = nullptr;
    // The listening strip, made when the window is first shown (a program whose
    // tuner is never opened never makes it).
    ladoris::PushButton* ListenBtn = nullptr;
    ladoris::Label* LabelNote = nullptr;
    ladoris::Label* LabelCents = nullptr;
    TuningMeter* Meter = nullptr;
    ladoris::Label* LabelString = nullptr;
    ladoris::Label* LabelA4 = nullptr;
    QSpinBox* SpinA4 = nullptr;

    // The model's, as last shown: true from the moment Play has started a
    // tone until Stop; the NUL-terminated name of the chosen string's wave
    // file, always written whole.
    bool FPlaying = false;
    char FWaveName[260] = {};

    void setVisible(bool visible) override;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    // Passes an event on to the model, then shows what it holds, also when
    // the event fails on the way (the failure then goes on to the error box).
    template <class Event>
    void handle(Event event);
    // Shows what the model holds: the controls, the fields and the strip.
    void showTuner();
    // The strip, below the controls above.
    void makeListenStrip();
    // The reading, or nothing steady (which, while listening, the meter says
    // in words).
    void showReading();

    ladoris::UserSettings& settings_;
    // The model's view of MCIEx and Capture.
    struct Devices;
    std::unique_ptr<Devices> devices_;
    std::unique_ptr<ladoris::TunerModel> tuner_;
};

template <class Event>
void TForm2::handle(Event event) {
    const ladoris::ScopeExit show([this] { showTuner(); });
    event(*tuner_);
}

extern TForm2* Form2;
