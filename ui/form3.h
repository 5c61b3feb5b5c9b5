#pragma once
// The about window: the program's title and version over a picture of a guitar,
// a credit line and a button that closes it.
#include "platform/widgets/form.h"

namespace ladoris {
class GlyphButton;
class Label;
class PictureBox;
}  // namespace ladoris

class TForm3 : public ladoris::Form {
    Q_OBJECT
  public:
    TForm3();
    ~TForm3() override;
    TForm3(const TForm3&) = delete;
    TForm3& operator=(const TForm3&) = delete;

    void BitBtn1Click();

    // Controls, in the order the window declares them.
    ladoris::PictureBox* Image1 = nullptr;
    ladoris::GlyphButton* BitBtn1 = nullptr;
    ladoris::Label* Label1 = nullptr;
    ladoris::Label* Label2 = nullptr;
    ladoris::Label* Label3 = nullptr;
};

extern TForm3* Form3;
