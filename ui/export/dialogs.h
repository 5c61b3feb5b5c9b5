#pragma once
// The file dialog that asks where a diagram or a sheet goes, and the print
// dialog, as the main window asks them; each can be replaced for tests, as the
// error box is (platform/widgets/errorbox.h).
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace ladoris {

// What a save dialog is asked: its title, the file it proposes (a folder and a
// name) and its filters ("SVG (*.svg)"), the first chosen at the start.
struct SaveQuestion {
    QString title;
    QString proposed;
    QStringList filters;
};

// Asks where to save, over `parent`; the path chosen, empty when the user
// cancelled. A name typed without an extension gets the chosen filter's; an
// existing file is chosen only after the dialog's own question whether to
// replace it.
QString askSaveFile(QWidget* parent, const SaveQuestion& question);
// Replaces the real dialog, for tests; nullptr restores it.
void setSaveDialogHandler(std::function<QString(const SaveQuestion&)> handler);

// Asks for a printer and its settings, over `parent`, into `printer`; whether
// the user chose to print.
bool askPrint(QWidget* parent, QPrinter& printer);
// Replaces the real dialog, for tests (the handler sets the printer up as the
// user would); nullptr restores it.
void setPrintDialogHandler(std::function<bool(QPrinter&)> handler);

}  // namespace ladoris
