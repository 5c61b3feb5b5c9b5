#pragma once
// The main window: the root and chord-type lists with the summary strip, the
// fretboard with its finger and mute marks, the fingering browser, the naming
// mode and note ruler buttons, and the panel that names a chord from a typed
// fingering. The logic lives in theory/ and fingerings/; this class wires it to
// the controls.
#include <array>
#include <optional>
#include <string>

#include "fingerings/browser.h"
#include "platform/widgets/form.h"
#include "theory/theory.h"

class QCloseEvent;

namespace ladoris {
class ComboBox;
class GlyphButton;
class Label;
class LineEdit;
class Memo;
class Panel;
class PictureBox;
class PushButton;
}  // namespace ladoris

class TForm1 : public ladoris::Form, private ladoris::FretboardView {
    Q_OBJECT
  public:
    TForm1();
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Creation handler; the program body runs it once, after the window exists.
    void FormCreate();

    // Event handlers (each runs through the error box guard when the event comes
    // from a control; called directly they let failures through).
    void ComboBox1Change();
    void ComboBox2Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button1Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    void Edit6Change();

    // Operations the handlers are made of.
    void CBCText();
    void ComboBoxChange();
    void Applicature();
    void AccordPos(int index);
    void VisibleImage();
    void NoVisibleImage();
    void Memo2Count();

    // Controls, in the order the window declares them.
    ladoris::ComboBox* ComboBox1 = nullptr;
    ladoris::ComboBox* ComboBox2 = nullptr;
    ladoris::Label* Label1 = nullptr;
    ladoris::Label* Label2 = nullptr;
    ladoris::Memo* Memo1 = nullptr;
    ladoris::GlyphButton* BitBtn1 = nullptr;
    ladoris::PictureBox* ImageTexture = nullptr;
    ladoris::PictureBox* Image1 = nullptr;
    ladoris::PictureBox* Image2 = nullptr;
    ladoris::PictureBox* Image3 = nullptr;
    ladoris::PictureBox* Image4 = nullptr;
    ladoris::PictureBox* Image5 = nullptr;
    ladoris::PictureBox* Image6 = nullptr;
    ladoris::Label* Label3 = nullptr;
    ladoris::Label* Label4 = nullptr;
    ladoris::PictureBox* ImageX1 = nullptr;
    ladoris::PictureBox* ImageX2 = nullptr;
    ladoris::PictureBox* ImageX3 = nullptr;
    ladoris::PictureBox* ImageX4 = nullptr;
    ladoris::PictureBox* ImageX5 = nullptr;
    ladoris::PictureBox* ImageX6 = nullptr;
    ladoris::GlyphButton* BitBtn2 = nullptr;
    ladoris::GlyphButton* BitBtn3 = nullptr;
    ladoris::PushButton* BitBtn4 = nullptr;
    ladoris::Label* Label5 = nullptr;
    ladoris::PushButton* Button1 = nullptr;
    ladoris::GlyphButton* BitBtn5 = nullptr;
    ladoris::Label* Label6 = nullptr;
    ladoris::GlyphButton* BitBtn6 = nullptr;
    ladoris::Memo* Memo2 = nullptr;
    ladoris::Panel* Panel1 = nullptr;
    ladoris::Label* Label7 = nullptr;
    ladoris::LineEdit* Edit1 = nullptr;
    ladoris::LineEdit* Edit2 = nullptr;
    ladoris::LineEdit* Edit3 = nullptr;
    ladoris::LineEdit* Edit4 = nullptr;
    ladoris::LineEdit* Edit5 = nullptr;
    ladoris::LineEdit* Edit6 = nullptr;
    ladoris::Label* Label8 = nullptr;
    ladoris::Label* Label9 = nullptr;
    ladoris::Label* Label10 = nullptr;
    ladoris::LineEdit* Edit7 = nullptr;
    ladoris::Label* Label11 = nullptr;

    // The finger marks, the mute marks and the fret fields once more, by
    // string, string 1 first: Image1 to Image6, ImageX1 to ImageX6, Edit1 to
    // Edit6.
    std::array<ladoris::PictureBox*, 6> fingerMarks{};
    std::array<ladoris::PictureBox*, 6> muteMarks{};
    std::array<ladoris::LineEdit*, 6> fretFields{};

  signals:
    // The window has been closed; the program ends.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    ladoris::NamingMode namingMode() const;
    // What the fingering browser changes on the fretboard.
    int lineCount() const override;
    std::string line(int index) const override;
    void setFingerVisible(int string, bool visible) override;
    void setFingerLeft(int string, int left) override;
    void setMuteVisible(int string, bool visible) override;
    void setPreviousEnabled(bool enabled) override;
    void setNextEnabled(bool enabled) override;

    // Runs a change of the marks that ends with line `shown` of the fingering
    // list on the fretboard (none: no fingering), then tells the fretboard's
    // accessible description what it shows, also when the change fails.
    template <class Change>
    void changeMarks(std::optional<int> shown, Change change);
    void describeFretboard();
    void describeResult();
    // Accessible names of the buttons whose caption is their state.
    void nameCaptionButtons();
    void moveFocusWhenFull(ladoris::LineEdit* field, ladoris::LineEdit* next);
    void buildControls();
    void nameControls();
    void wireEvents();

    // The fingering line on the fretboard, as the description tells it.
    std::optional<int> shownFingering_;
};

extern TForm1* Form1;
