#pragma once
// The fingering browser: shows one line of the fingering list at a time as
// finger marks and mute marks on the fretboard, and steps through the list.
#include <string>
#include <string_view>

namespace ladoris {

// What the browser reads and changes: the fingering list, and per string a
// finger mark and a mute mark. Strings are numbered 1..6.
class FretboardView {
  public:
    virtual ~FretboardView() = default;
    virtual int lineCount() const = 0;              // lines in the fingering list
    virtual std::string line(int index) const = 0;  // fingering line `index`, cp1251 bytes
    virtual void setFingerVisible(int string, bool visible) = 0;  // the string's finger mark
    virtual void setFingerLeft(int string, int left) = 0;
    virtual void setMuteVisible(int string, bool visible) = 0;  // the string's mute mark
    virtual void setPreviousEnabled(bool enabled) = 0;          // a step back is possible
    virtual void setNextEnabled(bool enabled) = 0;              // a step on is possible
};

// Index (from 0) in the fingering list of the fingering shown.
extern int FingeringIndex;

// The integer in the two characters of `line` from `position` (from 1); fewer
// when the line ends sooner. Optional leading blanks and sign, then decimal
// digits; anything else (also an empty field or an overflow) raises
// ladoris::Error("'<field>' is not a valid integer value"), the field in UTF-8.
int ReadFretField(std::string_view line, int position);
// Left edge of the finger mark for a string pressed at `fret`: 35 * fret + 28.
int fingerMarkLeft(int fret);

// Shows line `index` of the list (0 <= index < lineCount()).
void AccordPos(FretboardView& view, int index);
// All finger marks visible, all mute marks hidden, string by string.
void VisibleImage(FretboardView& view);
// All twelve marks hidden.
void NoVisibleImage(FretboardView& view);
// Starts the browser afresh at fingering 0 after a lookup.
void Memo2Count(FretboardView& view);
void previousFingering(FretboardView& view);  // one fingering back
void nextFingering(FretboardView& view);      // one fingering on

}  // namespace ladoris
