#pragma once
// "Свой строй…": the dialog in which the user types a tuning of their own, six
// pitches from string 6 to string 1 ("D2 A2 D3 G3 A3 D4"; H taken as B, sharps
// and flats) or a shipped tuning's name, in one field, TuningEdit. OK reads
// the text (tunings/tuningtext.h): a text that is no tuning gets its message
// under the field and the dialog stays open for a correction; a tuning closes
// it and is told through chosen(). Cancel closes it and changes nothing.
#include <QDialog>

#include "theory/tuning.h"

class QLabel;
class QLineEdit;

namespace ladoris {

class TuningDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TuningDialog(QWidget* parent);

    // Opens the dialog, window-modal, on the tuning in force.
    void openOn(const OpenPitch& current);

    QLineEdit* edit() const { return edit_; }
    // The message of the text last refused; empty when there is none.
    QString message() const;

    void accept() override;

  signals:
    void chosen(const ladoris::OpenPitch& openPitch);

  private:
    QLineEdit* edit_ = nullptr;
    QLabel* message_ = nullptr;
};

}  // namespace ladoris
