#pragma once
// The tuner window: plays the reference tone of one of the six open strings in
// a loop, for tuning by ear, until the user stops it.
#include "platform/widgets/form.h"

namespace ladoris {
class ComboBox;
class GlyphButton;
class WaveDevice;
}  // namespace ladoris
class ShadowLabel;

class TForm2 : public ladoris::Form {
    Q_OBJECT
  public:
    TForm2();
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

    // Controls, in the order the window declares them.
    ladoris::GlyphButton* PlayBtn = nullptr;
    ladoris::GlyphButton* StopBtn = nullptr;
    ladoris::GlyphButton* CloseBtn = nullptr;
    ladoris::ComboBox* ComboBoxNote = nullptr;
    ladoris::WaveDevice* MCIEx = nullptr;
    ShadowLabel* RxLabel1 = nullptr;

    // True from the moment Play has started a tone until Stop.
    bool FPlaying = false;
    // NUL-terminated name of the chosen string's wave file; always overwritten
    // whole from one of the constants of the same size.
    char FWaveName[260] = {};

  private:
    void setWaveName(int index);
    void giveFileName();
};

extern TForm2* Form2;
