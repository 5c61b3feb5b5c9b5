/*
 * Holds the lines in lines_ as the true content and copies them into the document, joined with LF,
 * through mirror. mirrorLater defers that copy while the widget is hidden by setting stale_, and
 * showEvent completes it before the widget is painted.
 */
#include "platform/widgets/memo.h"

#include <QTextDocument>

namespace ladoris {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Memo::clearLines() {
    lines_.clear();
    // A document that is already empty needs no new layout; any other document is rewritten at
    // once, even while hidden.
    if (document()->isEmpty()) {
        stale_ = false;  // already what it should show
    } else {
        mirror();
    }
}

void Memo::appendLine(const QString& line) {
    lines_.append(line);
    mirrorLater();
}

QString Memo::line(int index) const {
    return index >= 0 && index < lines_.size() ? lines_.at(index) : QString();
}

QString Memo::text() const {
    return lines_.join(QStringLiteral("\r\n"));
}

void Memo::setText(const QString& text) {
    // An empty text gives no lines rather than one empty line; "a\r\nb" gives two lines, and a
    // lone LF stays inside its line.
    lines_ = text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    mirror();
}

void Memo::setBorderless(bool borderless) {
    setFrameShape(borderless ? QFrame::NoFrame : QFrame::StyledPanel);
    document()->setDocumentMargin(borderless ? 1 : 4);
}

void Memo::mirror() {
    stale_ = false;
    // A line holding a lone LF shows as two rows here, while text() still returns it as one line.
    setPlainText(lines_.join(QLatin1Char('\n')));
}

void Memo::mirrorLater() {
    if (isVisible()) {
        mirror();
    } else {
        stale_ = true;
    }
}

void Memo::showEvent(QShowEvent* event) {
    if (stale_) {
        mirror();
    }
    QPlainTextEdit::showEvent(event);
}

}  // namespace ladoris
