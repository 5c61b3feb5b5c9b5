/*
 * Builds a vertical dialog of prompt, field, a hidden red message and OK/Cancel. openOn() fills
 * the field with the tuning in force, selects it, drops any earlier message and opens the dialog
 * window-modal. accept() reads the text; a refused text shows its message, makes it the field's
 * accessible description and keeps the dialog open with the text selected. A tuning closes the
 * dialog and is then emitted through chosen().
 */
#include "ui/tuningdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/widgets/text.h"
#include "tunings/tuningtext.h"

namespace ladoris {

TuningDialog::TuningDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TuningDialog"));
    setWindowTitle(QStringLiteral("Свой строй"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt =
        new QLabel(QStringLiteral("&Шесть нот, от 6-й струны к 1-й (H — то же, что B):"));
    edit_ = new QLineEdit;
    edit_->setObjectName(QStringLiteral("TuningEdit"));
    edit_->setAccessibleName(QStringLiteral("Строй"));
    edit_->setPlaceholderText(QStringLiteral("D2 A2 D3 G3 A3 D4"));
    // The & in the prompt gives Alt+Ш, which moves focus to the field.
    prompt->setBuddy(edit_);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("TuningMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #C00000"));
    message_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TuningDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TuningDialog::reject);
    // A new text is judged afresh at the next OK.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        message_->hide();
        edit_->setAccessibleDescription(QString());
    });
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void TuningDialog::openOn(const OpenPitch& current) {
    edit_->setText(qs(formatPitches(current)));
    // Selected, so that typing replaces the whole tuning.
    edit_->selectAll();
    edit_->setFocus();
    message_->clear();
    message_->hide();
    edit_->setAccessibleDescription(QString());
    open();
}

QString TuningDialog::message() const {
    // Typing only hides the message, so its stale text is not reported while hidden.
    return message_->isHidden() ? QString() : message_->text();
}

void TuningDialog::accept() {
    const tunings::TuningText read = tunings::readTuningText(utf8(edit_->text()));
    if (!read.openPitch) {
        message_->setText(qs(read.message));
        message_->show();
        edit_->setAccessibleDescription(
            message_->text());  // what a screen reader says of the field
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    // Closed first, so a chosen() handler sees the dialog already closed.
    QDialog::accept();
    emit chosen(*read.openPitch);
}

}  // namespace ladoris
