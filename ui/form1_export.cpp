// Keeping the chord: the diagram of what the board shows saved as SVG or PNG
// or copied as a ChordPro line, and the chord's sheet saved as a PDF or
// printed. Files go only where the user chose, never into the data folder the
// program reads, and are written whole or not at all.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QStandardPaths>

#include "diagram/chordname.h"
#include "diagram/chordpro.h"
#include "diagram/sheet.h"
#include "files/error.h"
#include "platform/widgets/text.h"
#include "tunings/tuningtext.h"
#include "ui/export/diagrampainter.h"
#include "ui/export/dialogs.h"
#include "ui/export/savefile.h"
#include "ui/form1.h"
#include "ui/fretboardview.h"

using ladoris::qs;

namespace {

// The name of the chord chosen, as its summary line writes it.
std::string chosenChordName(const ladoris::MainWindowModel& model) {
    // The symbol is read from the summary line; when it yields none, kNeutralChordName stands in,
    // so titles and proposed file names are never blank.
    const std::string name = ladoris::chordSymbol(model.summaryLine());
    return name.empty() ? std::string(TForm1::kNeutralChordName) : name;
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// canonicalFilePath is empty for a path that does not exist, so a missing folder never counts as
// the same as another, not even as another missing one.
bool sameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

// A fingering taken from the list is named by the summary line; a shape clicked or typed is named
// by the namer's first reading, or kNeutralChordName when it has none.
std::string TForm1::boardChordName() const {
    if (model_.shownFingering()) {
        return chosenChordName(model_);
    }
    const ladoris::BoardNames names = model_.boardNames();
    return names.readings.empty() ? std::string(kNeutralChordName) : names.readings.front().symbol;
}

// The first candidate that exists, is a writable folder and is not the current (data) folder wins;
// its absolute path is returned. If none qualifies, the home folder is returned without those
// checks.
QString TForm1::saveFolder() const {
    const QString dataFolder = QDir::currentPath();
    const QString candidates[] = {
        lastFolder_, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QDir::homePath()};
    for (const QString& folder : candidates) {
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isDir() && info.isWritable() &&
            !sameFolder(folder, dataFolder)) {
            return info.absoluteFilePath();
        }
    }
    return QDir::homePath();
}

QString TForm1::chooseSavePath(const QString& title, const std::string& fileName,
                               const QStringList& filters) {
    // The dialog opens on saveFolder() with the proposed file name already filled in.
    const QString proposed = QDir(saveFolder()).filePath(qs(fileName));
    const QString path = ladoris::askSaveFile(this, {title, proposed, filters});
    if (path.isEmpty()) {
        return path;
    }
    // The chosen file's folder is compared, not the file, because a new file does not exist yet
    // and its own canonical path would be empty.
    if (sameFolder(folderOf(path), QDir::currentPath())) {
        throw ladoris::Error(QStringLiteral("Не удалось записать %1: это папка данных программы")
                                 .arg(QDir::toNativeSeparators(path))
                                 .toStdString());
    }
    // Only a path that passed the check is remembered, so the next save dialog starts in that
    // folder.
    lastFolder_ = folderOf(path);
    return path;
}

ladoris::ChordDiagram TForm1::boardDiagram() const {
    // With no shape on the board there is nothing to draw, and the error reaches the error box.
    const std::optional<std::array<int, 6>> shape = model_.shapeToPlay();
    if (!shape) {
        throw ladoris::Error("На грифе нет аппликатуры");  // the items are disabled then
    }
    return ladoris::makeChordDiagram(*shape, boardChordName(),
                                     ladoris::tunings::titleName(model_.tuning()), model_.capo(),
                                     leftHanded() ? ladoris::Hand::Left : ladoris::Hand::Right);
}

void TForm1::saveDiagram() {
    const ladoris::ChordDiagram diagram = boardDiagram();
    // The proposed name ends in .svg, but the user may pick PNG; the path actually chosen goes to
    // diagramFileContent along with the diagram.
    const QString path = chooseSavePath(
        QStringLiteral("Сохранить диаграмму"), ladoris::proposedFileName(diagram.name, ".svg"),
        {QStringLiteral("SVG (*.svg)"), QStringLiteral("PNG (*.png)")});
    if (!path.isEmpty()) {
        ladoris::saveFile(path, ladoris::diagramFileContent(diagram, path));
    }
}

void TForm1::copyChordPro() {
    // boardDiagram throws on an empty board, so the clipboard is left untouched then.
    QGuiApplication::clipboard()->setText(qs(ladoris::chordProDefine(boardDiagram())));
}

namespace {

// The sheet holds all of the model's fingerings, named by the summary line rather than by whatever
// shape the board shows.
std::vector<ladoris::SheetDiagram> sheetOf(const ladoris::MainWindowModel& model, bool leftHanded) {
    return ladoris::chordSheet(model.fingerings(), chosenChordName(model),
                               ladoris::tunings::titleName(model.tuning()), model.capo(),
                               leftHanded ? ladoris::Hand::Left : ladoris::Hand::Right);
}

}  // namespace

void TForm1::saveSheet() {
    const QString path = chooseSavePath(QStringLiteral("Сохранить лист аккорда"),
                                        ladoris::proposedFileName(chosenChordName(model_), ".pdf"),
                                        {QStringLiteral("PDF (*.pdf)")});
    if (!path.isEmpty()) {
        ladoris::saveFile(
            path, ladoris::chordSheetPdf(qs(model_.summaryLine()), sheetOf(model_, leftHanded())));
    }
}

void TForm1::printSheet() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(qs(chosenChordName(model_)));
    // Painting happens only when askPrint returns true; otherwise nothing is printed.
    if (ladoris::askPrint(this, printer)) {
        ladoris::paintChordSheet(printer, qs(model_.summaryLine()), sheetOf(model_, leftHanded()));
    }
}
