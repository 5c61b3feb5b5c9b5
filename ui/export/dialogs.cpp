/*
 * Shows the save and print dialogs, or passes the question to a handler a test has installed. Each
 * handler sits in a function-local static, empty until it is set; while it is empty, the real
 * dialog is shown.
 */
#include "ui/export/dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace ladoris {
namespace {

std::function<QString(const SaveQuestion&)>& saveHandler() {
    static std::function<QString(const SaveQuestion&)> handler;
    return handler;
}

std::function<bool(QPrinter&)>& printHandler() {
    static std::function<bool(QPrinter&)> handler;
    return handler;
}

// The extension of a filter such as "SVG (*.svg)": "svg".
QString extensionOf(const QString& filter) {
    // The first "*.ext" of the filter gives the suffix: "SVG (*.svg)" gives "svg". A filter
    // without one gives an empty string, so no suffix is added.
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return found.hasMatch() ? found.captured(1) : QString();
}

}  // namespace

QString askSaveFile(QWidget* parent, const SaveQuestion& question) {
    if (saveHandler()) {
        return saveHandler()(question);
    }
    QFileDialog dialog(parent, question.title, question.proposed);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(question.filters);
    if (!question.filters.isEmpty()) {
        dialog.setDefaultSuffix(extensionOf(question.filters.first()));
    }
    // The suffix follows the filter chosen, so that "C" saved as PNG is "C.png"
    // and the question about an existing file is asked of that name.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(extensionOf(filter)); });
    // A cancelled dialog and an accepted one with no file both give an empty path, which the
    // caller treats as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

void setSaveDialogHandler(std::function<QString(const SaveQuestion&)> handler) {
    saveHandler() = std::move(handler);
}

bool askPrint(QWidget* parent, QPrinter& printer) {
    if (printHandler()) {
        return printHandler()(printer);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // The dialog offers no page range, so the whole sheet is always printed.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialogHandler(std::function<bool(QPrinter&)> handler) {
    printHandler() = std::move(handler);
}

}  // namespace ladoris
