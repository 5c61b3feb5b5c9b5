#pragma once
// Everything the main window knows from one event to the next, in one place
// and free of any GUI type: the chord chosen, the naming mode, the note ruler
// switch, the fingerings of the chord and the one shown, what the fretboard
// shows (in frets: where a mark stands in the window is the board view's
// business), the six fret fields and the chords they name, and the tuning of
// the data folder. The window reads a control into it, asks it, and shows its
// answer; its captions and lists mirror it and are never read back.
//
// Texts are UTF-8, except fingering lines and typed keys, which are the bytes
// of the fingering files (Windows-1251). An operation that fails (a fingering
// field that is not a number, a file that cannot be read) raises ladoris::Error
// with the state changed up to the failing step, as the window's handlers have
// always left it.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/textfile.h"
#include "theory/chordnames.h"
#include "theory/theory.h"
#include "theory/tuning.h"

namespace ladoris {

inline constexpr std::string_view kFretboardPicture = "textura.bmp";
inline constexpr std::string_view kShowRulerCaption = "Показать нотную линейку";
inline constexpr std::string_view kHideRulerCaption = "Скрыть нотную линейку";
inline constexpr std::string_view kNotIdentified = "Аккорд не определен";
inline constexpr std::string_view kFretHint = "01 02 02 03 00 99 (если струна не играет )";
// Why the names window lists no name for what the board shows.
inline constexpr std::string_view kFewerThanTwoNotes = "Звучит меньше двух нот";
inline constexpr std::string_view kNoChordName = "Этим нотам нет названия";

// A place on the fretboard: a string (1..6, 1 at the top) and a fret, or the
// nut (fret 0).
struct BoardCell {
    int string = 1;
    int fret = 0;
    bool operator==(const BoardCell&) const = default;
};

// The lowest fretted fret of six frets (string 1 first, 0 open, 99 not played),
// the fingering's position; 0 when no string is fretted.
int fingeringPosition(const std::array<int, 6>& frets);

// A position as chord books print it: "I", "IV", "XII"; below 1, which only a
// stray line's fret gives, in digits ("-1").
std::string romanNumeral(int number);

// Which list the user changed.
enum class ChordList { Root, Type };

// The names of what the board shows, as the chord namer reads its notes.
struct BoardNames {
    std::vector<ChordReading> readings;  // best first
    // Empty while there are readings; else kFewerThanTwoNotes (nothing shown,
    // one note, octaves of one note) or kNoChordName (notes that no chord the
    // namer knows holds).
    std::string_view message;
};

class MainWindowModel {
  public:
    // The result field holds at most this many characters.
    static constexpr int kResultLimit = 32767;

    // A model of the main window run in `dataDir`, whose fingerings are for `tuning`.
    explicit MainWindowModel(std::filesystem::path dataDir = ".",
                             const OpenPitch& tuning = kStandardTuning);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The tuning of the data folder, which its fingerings, note rulers and
    // tones were made for: the open strings without a capo.
    const OpenPitch& tuning() const { return tuning_; }
    // The data folder now holds the fingerings of `tuning` (the program has
    // moved to another tuning's folder). Nothing is looked up again here.
    void setTuning(const OpenPitch& tuning) { tuning_ = tuning; }

    // ---- The capo --------------------------------------------------------------
    static constexpr int kHighestCapo = 12;
    // The fret the capo is put on, 0 for none. The board's frets, clicked,
    // typed or read from the fingering files, count from the capo; the notes
    // sound `capo()` semitones above the open strings' fingering. The chord
    // chosen is the chord that sounds: its fingerings are those the fingering
    // file of the root `capo()` semitones lower holds (C with the capo at fret
    // 2 is fingered as A#, from "A#.apl"); the scan names what it finds raised
    // by as much ("C  " in the files sounds "D  "); the note ruler's notes are
    // those that sound. Nothing is looked up again here.
    int capo() const { return capo_; }
    void setCapo(int fret);  // 0..kHighestCapo; another value is not taken
    // The open strings as they sound with the capo: tuning() raised by capo().
    OpenPitch soundingTuning() const;
    // The chord chosen shown afresh, as after a change of the tuning or the
    // capo: its fingerings looked up again and the browser started on them at
    // fingering 1; the summary line, the fret fields and the result stay. The
    // chord is the one last looked up, also when a switch of the naming mode
    // has since left the root list without a selection. Does nothing before a
    // chord has been chosen. Fails as chooseChord() does.
    void lookUpAgain();

    // ---- The chord chosen ----------------------------------------------------
    // The selections of the root list (0..11) and of the chord-type list
    // (0..18) as the user left them; -1 for none.
    void setRoot(int index) { root_ = index; }
    void setType(int index) { type_ = index; }
    int root() const { return root_; }
    int type() const { return type_; }
    // The user's change of a list, the selections set before, in the order of
    // the old handlers: ComboBoxChange; for the root list, the root's syllable
    // name for its label; the lookup's message emptied; the fingerings cleared;
    // Applicature; Memo2Count. A fingering file that fails while it is read
    // ends the step with its failure, the fingerings as far as the lookup came
    // and the fingering browser started on them: the board never shows the
    // previous chord's fingering under this chord's name.
    void chooseChord(ChordList changed);
    // Gives a list without a selection its first entry ("C", "мажор"), spells
    // the chord (CBCText) and makes the summary line.
    void ComboBoxChange();
    // ChordNotes of the root and chord type chosen.
    void CBCText();
    const std::string& summaryLine() const { return summaryLine_; }
    // The syllable name of the root chosen.
    std::string_view rootSolfege() const;
    // What the root's label shows: the syllable name of the root last chosen in
    // the root list itself; empty before.
    std::string_view rootLabel() const { return rootLabel_; }
    // The root list's entries in the naming mode.
    std::array<std::string_view, kNoteCount> rootItems() const;

    // ---- Its fingerings --------------------------------------------------------
    void clearFingerings();
    // Appends the chord's fingering lines from its fingering file (that of the
    // root fingered behind the capo), or sets the message of a file that is
    // missing or has a block of more than 10 lines, naming the file sought. A
    // file that fails while it is read raises its error with the lines taken so
    // far appended.
    void Applicature();
    // The fingering file the chord chosen is looked up in: "C#.apl".
    std::string fingeringFileName() const { return fingeringFileName(root_); }
    // The lines, as the bytes of the file.
    const std::vector<std::string>& fingerings() const { return lines_; }
    // The lookup's message ("Нет файла аппликатур C#.apl !"), empty for none.
    const std::string& message() const { return message_; }
    void clearMessage() { message_.clear(); }

    // ---- The fingering shown -------------------------------------------------
    // Starts afresh at fingering 0 after a lookup: the step buttons, and the
    // first fingering on the fretboard or no marks at all.
    void Memo2Count();
    // Shows fingering `index` (0 <= index < fingerings().size()).
    void AccordPos(int index);
    void VisibleImage();    // every finger mark shown, every mute mark hidden
    void NoVisibleImage();  // every mark hidden
    void previousFingering();
    void nextFingering();
    // What the board shows, string 1 first: 0 no mark (an open string), 99 the
    // mute mark, any other value the finger mark over that fret (whatever a
    // fingering line's field held: -1 or 16 too).
    const std::array<int, 6>& boardFrets() const { return frets_; }
    bool previousEnabled() const { return previousEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }
    // The index of the fingering whose marks are on the fretboard; none when
    // none is shown (also while a shape clicked on the board is shown).
    std::optional<int> shownFingering() const { return shown_; }

    // ---- Moving through the fingerings by position -----------------------------
    // The first fingering, in list order, at the next higher (direction 1) or
    // lower (-1) position the chord has than that of the fingering shown;
    // nothing when there is none. Lines that are not six numbers have no
    // position. The step buttons follow as for a step.
    void showNextPosition(int direction);
    void showFirstFingering();
    void showLastFingering();

    // ---- A shape clicked on the fretboard --------------------------------------
    // A click on a cell: a fret presses the string there, or opens it when it is
    // pressed there already; the nut switches the string between open and not
    // played. The shape starts from what the board shows. The marks then show
    // the shape, the fret fields hold it ("00", "99", or the fret in two digits)
    // and the chords that hold it are named afresh (identify()).
    void clickCell(BoardCell cell);
    // A click on a string's mute mark: as at the nut.
    void clickMuteMark(int string) { clickCell({string, 0}); }
    // "Очистить гриф": six open strings as the shape on the board, no marks;
    // the fret fields and the result empty. The next click starts from them.
    void clearBoard();
    // The fingering of the six fret fields on the board as a shape, when each
    // field holds two characters and they read as a fingering line's fields
    // are read; else the board is left as it is. Returns whether it was drawn.
    bool drawTypedShape();
    // The shape on the board (clicked, typed or cleared), string 1 first; none
    // while a fingering of the list (or nothing) is shown.
    const std::optional<std::array<int, 6>>& clickedShape() const { return shape_; }
    // What there is to play: the fingering shown or the shape, as
    // boardFrets(); none when the board shows neither.
    std::optional<std::array<int, 6>> shapeToPlay() const;
    // What the board prints beside the nut: the position of the fingering or
    // shape shown as chord books print it ("V"; empty at position I, for an
    // open shape and for a line that is not six numbers), and the place of the
    // fingering in the list ("31 из 576"; empty for a shape).
    std::string positionLabel() const;
    std::string placeLabel() const;

    // ---- The names of what the board shows --------------------------------------
    // Every reading of the notes the board sounds (shapeToPlay(), in tuning()
    // with the capo at capo()), named in the naming mode, best first. Named
    // afresh at each call: the names window asks only while it is shown.
    BoardNames boardNames() const;

    // ---- Naming mode and note ruler ------------------------------------------
    NamingMode namingMode() const { return mode_; }
    // The naming mode's button caption: "ЕВРОПА" or "США".
    std::string_view modeCaption() const;
    // Switches the naming mode: NoteLetters and the root list's entries 10 and
    // 11 (a selection of either is lost). Returns the other mode's note ruler
    // picture to load while the ruler is shown, else nothing.
    std::string_view switchNamingMode();
    bool rulerShown() const { return rulerShown_; }
    std::string_view rulerCaption() const;
    // Shows or hides the note ruler; returns the picture to load: the naming
    // mode's note ruler ("t_europa.BMP", "t_usa.bmp") or the fretboard picture.
    std::string_view toggleRuler();
    // The picture shown now, as toggleRuler() names it.
    std::string_view shownPicture() const;

    // ---- The chord named by a typed fingering --------------------------------
    // The texts of the six fret fields (string 1 first) and of the result field
    // as the user left them.
    void setFretField(int index, std::string text);
    const std::string& fretField(int index) const;
    bool fretFieldFull(int index) const;  // holds its two characters
    void setResult(std::string text) { result_ = std::move(text); }
    const std::string& result() const { return result_; }
    // What typing into the first field starts: the result and fields 2 to 6 empty.
    void startNewFingering();
    // Names every chord of the library whose fingering files hold the typed
    // fingering: appends the names to the result (up to kResultLimit
    // characters), or "Аккорд не определен" when the result stays empty.
    void identify();

    // ---- What a screen reader is told ------------------------------------------
    // The fingering shown, string by string, with its place in the list.
    std::string fingeringDescription() const;
    // The notes of every string at frets 1 to 12 while the ruler is shown, else
    // empty: the notes that sound, the capo's semitones above the open strings.
    std::string rulerDescription() const;
    // The fretboard: the fingering, then the ruler when it is shown.
    std::string fretboardDescription() const;
    // The first fret field after a scan: what was found, then its hint; empty
    // (the hint alone) before.
    const std::string& resultDescription() const { return resultDescription_; }
    std::string modeButtonName() const;

    // The state of the old program, kept under its names: the letter names of
    // the naming mode, the notes of the chord last spelled, the fingering shown,
    // the reader of the lookup (open only while one runs) and the lines it took
    // from the block it read last.
    NoteLetterTable NoteLetters;
    std::string ChordNotes;
    int FingeringIndex = 0;
    TextFile AplFile;
    int FingeringCount = 0;

  private:
    // Marks for six frets, as a fingering line's would be shown.
    void showFrets(const std::array<int, 6>& frets);
    // `frets` as the shape on the board, in place of a fingering of the list.
    void showShape(const std::array<int, 6>& frets);
    // The fingering line shown; empty when there is none at that index.
    std::string_view shownLine() const;
    // The frets of the fingering or shape shown; none when nothing is shown or
    // its line is not six numbers.
    std::optional<std::array<int, 6>> shownFrets() const;
    // Shows fingering `index` as a step to it does, the step buttons set first.
    void goToFingering(int index);
    // The root whose fingering file holds the chord of `root`: the root
    // lowered by the capo; and that file.
    int fingeredRoot(int root) const;
    std::string fingeringFileName(int root) const;
    // Applicature for the chord of `root` and `type`.
    void lookUp(int root, int type);

    std::filesystem::path dataDir_;
    OpenPitch tuning_;
    int capo_ = 0;
    int root_ = -1;
    int type_ = -1;
    // The chord last looked up, root and type; -1 before.
    std::pair<int, int> lookedUp_{-1, -1};
    std::string summaryLine_;
    std::string_view rootLabel_;
    std::vector<std::string> lines_;
    std::string message_;
    std::array<int, 6> frets_{};  // what the board shows, as boardFrets()
    // Where each finger mark stands, shown or not: the fret a line or a shape
    // last pressed that string at (the window first puts them over fret 1).
    // Showing every finger mark shows them there.
    std::array<int, 6> fingerFrets_{1, 1, 1, 1, 1, 1};
    bool previousEnabled_ = false;
    bool nextEnabled_ = false;
    std::optional<int> shown_;
    std::optional<std::array<int, 6>> shape_;
    NamingMode mode_ = NamingMode::Europe;
    bool rulerShown_ = false;
    std::array<std::string, 6> fretFields_;
    std::string result_;
    std::string resultDescription_;
    TextFile scanFile_;  // the reader of the scan, its buffer kept between scans
};

}  // namespace ladoris
