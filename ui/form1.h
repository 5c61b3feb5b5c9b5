#pragma once
// The main window: the root and chord-type lists with the summary strip, the
// fretboard (ui/fretboardview.h) and its menu (ui/boardmenu.h), the fingering
// browser, the naming mode and
// note ruler buttons, and the panel that names a chord from a typed fingering.
// What it knows lives in its model (model/mainwindowmodel.h): each handler
// reads its control into the model, asks it, and shows the answer.
#include <QPointer>
#include <QStringList>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/mainwindowmodel.h"
#include "platform/widgets/form.h"
#include "tunings/tuningfolder.h"

class QAction;
class QCloseEvent;
class QMenu;
class QProgressDialog;
class QThread;
class TNamesForm;

namespace ladoris {
namespace sound {
enum class Stroke;
}
struct ChordDiagram;
enum class BoardMove;
class BoardMenu;
class ComboBox;
class FretboardView;
class GlyphButton;
class Label;
class LineEdit;
class Memo;
class Panel;
class PictureBox;
class PushButton;
class SoundOutput;
class TuningDialog;
class UserSettings;
}  // namespace ladoris

class TForm1 : public ladoris::Form {
    Q_OBJECT
  public:
    // The main window of the data folder the program runs in, whose fingerings
    // are for `tuning`, with the user's settings (the left-handed view and the
    // capo are put as they were left) and the data folders that other tunings
    // are found or made in.
    TForm1(const ladoris::OpenPitch& tuning, ladoris::UserSettings& settings,
           ladoris::tunings::Places places = {});
    // Waits for a tuning that is being made.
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

    // Operations the handlers are made of (ComboBoxChange spells the chord
    // through the model's CBCText).
    void ComboBoxChange();
    void Applicature();
    void AccordPos(int index);
    void VisibleImage();
    void NoVisibleImage();
    void Memo2Count();

    const ladoris::MainWindowModel& model() const { return model_; }

    // The fretboard, its context menu (made when first needed) and the menu's
    // items, among them "Сыграть аккорд" and "Сыграть перебором", the board's
    // shape strummed or picked (F5, F6); "Очистить гриф" (Delete); "Для
    // левши", and whether the board is drawn for a left-handed player.
    ladoris::FretboardView* board() const { return board_; }
    ladoris::BoardMenu* boardItems() const { return boardMenu_; }
    QMenu* boardMenu();
    QAction* strumAction() const;
    QAction* pickAction() const;
    QAction* clearBoardAction() const;
    QAction* leftHandedAction() const;
    bool leftHanded() const;

    // "Назвать аккорд" (F7): the names window, made when first asked for,
    // shown and brought to the front; none until then.
    void showNames();
    TNamesForm* namesForm() const { return names_.get(); }

    // The name a diagram of the board gives its chord: the summary line's
    // chord for a fingering of the list, the chord namer's first reading for a
    // shape clicked or typed, kNeutralChordName for a shape the namer cannot
    // name.
    static constexpr const char* kNeutralChordName = "аккорд";
    std::string boardChordName() const;
    // The folder a file dialog opens in: the one last chosen in this run, else
    // the user's documents, else the home folder; the first of them that is a
    // folder the user may write and not the data folder the program reads.
    QString saveFolder() const;

    // Tunings and the capo ("Строй" and "Каподастр" in the board's menu).
    // The program moves to the tuning's data folder and works there exactly as
    // if started there: a shipped tuning's folder, or the user's own, made
    // first when it is not there (on a worker thread, with a progress dialog
    // once that takes longer than a moment; one at a time: asked while one is
    // made, it does nothing). The tuning in force is asked for in vain. A
    // folder that cannot be made is said in the error box, and the program
    // stays in the tuning it had.
    void chooseTuning(const ladoris::OpenPitch& openPitch);
    // "Свой строй…": the dialog, open on the tuning in force.
    void CustomTuningClick();
    ladoris::TuningDialog* tuningDialog() const { return tuningDialog_; }
    // Whether a tuning is being made now.
    bool makingTuning() const { return maker_ != nullptr; }
    // The capo at `fret` (0 for none, up to 12).
    void setCapo(int fret);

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
    // string, string 1 first: Image1 to Image6, ImageX1 to ImageX6 (the
    // board's), Edit1 to Edit6.
    std::array<ladoris::PictureBox*, 6> fingerMarks{};
    std::array<ladoris::PictureBox*, 6> muteMarks{};
    std::array<ladoris::LineEdit*, 6> fretFields{};

  signals:
    // The window has been closed; the program ends.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // A change of either list: the model's one step, then the window as the
    // model has it, also when the step fails.
    void chooseChord(ladoris::ChordList changed);
    // Runs `change` on the model, then shows the fretboard, the step buttons and
    // their descriptions as the model has them, also when the change fails.
    void changeBoard(const std::function<void()>& change);
    void showChoice();
    void showBoard();
    void showFingerings();
    // The fret fields, the result and its description as the model has them;
    // the fields' own handlers stay out of it, so that the focus stays where it
    // was.
    void showFields();
    void describeFretboard();
    // Accessible names of the buttons whose caption is their state.
    void nameCaptionButtons();
    // A fret field's change: into the model, and the focus on to `next` when full.
    void fretFieldChange(int index, ladoris::LineEdit* next);
    void buildControls();
    void nameControls();
    void wireEvents();

    // What the user did on the fretboard.
    void boardClick(ladoris::BoardCell cell);
    void boardMove(ladoris::BoardMove move);
    void clearBoard();
    void leftHandedChange(bool on);
    // Tunings and the capo (form1_tunings.cpp).
    void makeTuning(const ladoris::OpenPitch& openPitch);
    void enterTuningFolder(const std::filesystem::path& folder);
    // Loads `name`, the picture the model shows, into the board: while the
    // note ruler is shown with a capo, the ruler of the notes that sound,
    // drawn here in place of the folder's.
    void loadBoardPicture(std::string_view name);
    // The chord chosen looked up again, and shown.
    void lookUpAgain();
    void showTitle();
    // Hearing the fingering (form1_sound.cpp).
    void strumBoard();
    void pickBoard();
    void playBoard(ladoris::sound::Stroke stroke);
    // The names window named afresh, while it is shown.
    void nameBoard();
    // Keeping the chord (form1_export.cpp): the diagram of the board as a file
    // or a ChordPro line, the chord's sheet as a PDF or on a printer.
    ladoris::ChordDiagram boardDiagram() const;
    void saveDiagram();
    void saveSheet();
    void printSheet();
    void copyChordPro();
    // The path chosen in a save dialog proposing `fileName` in saveFolder();
    // empty when the user cancelled. A path in the data folder raises the
    // error the window shows.
    QString chooseSavePath(const QString& title, const std::string& fileName,
                           const QStringList& filters);

    ladoris::MainWindowModel model_;
    ladoris::UserSettings& settings_;
    ladoris::BoardMenu* boardMenu_ = nullptr;
    ladoris::FretboardView* board_ = nullptr;
    ladoris::SoundOutput* player_ = nullptr;  // made at the first play
    std::unique_ptr<TNamesForm> names_;       // made when first asked for
    QString lastFolder_;                      // the save dialogs' last folder
    ladoris::tunings::Places places_;
    ladoris::TuningDialog* tuningDialog_ = nullptr;  // made when first opened
    QThread* maker_ = nullptr;                       // the tuning being made, if any
    QPointer<QProgressDialog> progress_;             // ... and its progress
};

extern TForm1* Form1;
