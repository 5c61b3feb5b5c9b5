/*
 * Builds the error box's title and text and shows them, either through a handler set for tests or
 * in a modal QMessageBox. showErrorBox takes the title from applicationTitle, which passes the
 * running program's path to titleFromProgramPath, and the text from errorBoxText. A set handler
 * receives both instead of a box being made.
 */
#include "platform/widgets/errorbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace ladoris {
namespace {

// A function-local static, so the handler exists on first use; it stays empty, meaning the real
// box, until setErrorBoxHandler stores one.
std::function<void(const QString&, const QString&)>& boxHandler() {
    static std::function<void(const QString&, const QString&)> handler;
    return handler;
}

}  // namespace

QString titleFromProgramPath(const QString& path) {
    QString name = path;
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        name = name.mid(slash + 1);
    }
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.size() > 1) {
        name = name.left(1) + name.mid(1).toLower();
    }
    return name;
}

QString applicationTitle() {
    QString path;
    if (QCoreApplication::instance() != nullptr) {
        path = QCoreApplication::applicationFilePath();
        // When Qt cannot give the program file's path, the first command-line argument stands in
        // for it; without an application object the title is empty.
        if (path.isEmpty() && !QCoreApplication::arguments().isEmpty()) {
            path = QCoreApplication::arguments().constFirst();
        }
    }
    return titleFromProgramPath(path);
}

QString errorBoxText(const QString& message) {
    // The full stop is code 0x2E, so "Disk full!" (0x21) and "Failed (3)" (0x29) stay as they are,
    // while "Done?" (0x3F) becomes "Done?.".
    if (message.isEmpty() || message.back().unicode() <= u'.') {
        return message;
    }
    return message + QLatin1Char('.');
}

QString unknownFailureMessage() {
    return QStringLiteral("Unknown failure");
}

void setErrorBoxHandler(std::function<void(const QString& title, const QString& text)> handler) {
    boxHandler() = std::move(handler);
}

void showErrorBox(const QString& message) {
    const QString title = applicationTitle();
    const QString text = errorBoxText(message);
    if (boxHandler()) {
        boxHandler()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    // Plain text, so a message with "<" or "&" is shown as written rather than read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace ladoris
