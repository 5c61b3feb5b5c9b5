#pragma once
// The tuner window: plays the reference tone of one of the six open strings in
// a loop, for tuning by ear, until the user stops it; and, in a strip under
// those controls, listens to the guitar and shows the nearest note, how far
// off it is in cents and which string of the data folder's tuning it belongs
// to, against a reference A4 the user sets.
//
// Listening runs only while ListenBtn is down: it stops when the button is
// released, when the window hides, and while a tone plays (the speaker would be
// heard); it never starts by itself. The audio input is opened when listening
// starts, so SDL is not loaded before a tone is played or the guitar heard.
#include <optional>
#include <vector>

#include "platform/widgets/form.h"
#include "sound/pitch.h"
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

    // The listening strip's handlers: the toggle, the reference pitch, and the
    // samples the input has brought.
    void ListenBtnClick();
    void SpinA4Change();
    void CaptureSamples();

    // The tuning of the data folder, whose strings LabelString names; standard
    // tuning until it is set.
    void setTuning(const ladoris::OpenPitch& tuning);
    const ladoris::OpenPitch& tuning() const { return tuning_; }

    // Controls, in the order the window declares them.
    ladoris::GlyphButton* PlayBtn = nullptr;
    ladoris::GlyphButton* StopBtn = nullptr;
    ladoris::GlyphButton* CloseBtn = nullptr;
    ladoris::ComboBox* ComboBoxNote = nullptr;
    ladoris::WaveDevice* MCIEx = nullptr;
    ShadowLabel* RxLabel1 = nullptr;
    // The listening strip, made when the window is first shown (a program whose
    // tuner is never opened never makes it).
    ladoris::PushButton* ListenBtn = nullptr;
    ladoris::Label* LabelNote = nullptr;
    ladoris::Label* LabelCents = nullptr;
    TuningMeter* Meter = nullptr;
    ladoris::Label* LabelString = nullptr;
    ladoris::Label* LabelA4 = nullptr;
    QSpinBox* SpinA4 = nullptr;
    ladoris::CaptureDevice* Capture = nullptr;

    // True from the moment Play has started a tone until Stop.
    bool FPlaying = false;
    // NUL-terminated name of the chosen string's wave file; always overwritten
    // whole from one of the constants of the same size.
    char FWaveName[260] = {};

    void setVisible(bool visible) override;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void setWaveName(int index);
    void giveFileName();
    // The strip, below the controls above.
    void makeListenStrip();
    // The reference pitch of A4 in hertz: the strip's, or the user's setting
    // before the strip is made.
    double a4() const;
    // Closes the input, releases ListenBtn and empties the reading.
    void stopListening();
    // Shows what the detector hears: a frequency, or nothing steady (which,
    // while listening, the meter says in words).
    void showReading(std::optional<double> frequency);

    ladoris::UserSettings& settings_;
    ladoris::OpenPitch tuning_ = ladoris::kStandardTuning;
    std::optional<ladoris::sound::PitchTracker> tracker_;  // made when listening starts
    std::vector<float> heard_;                             // what the last samples brought
};

extern TForm2* Form2;
