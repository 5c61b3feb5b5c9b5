#include "platform/widgets/memo.h"

#include <QTextDocument>

namespace ladoris {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Memo::clearLines() {
    lines_.clear();
    mirror();
}

void Memo::appendLine(const QString& line) {
    lines_.append(line);
    mirror();
}

QString Memo::line(int index) const {
    return index >= 0 && index < lines_.size() ? lines_.at(index) : QString();
}

QString Memo::text() const {
    return lines_.join(QStringLiteral("\r\n"));
}

void Memo::setText(const QString& text) {
    lines_ = text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    mirror();
}

void Memo::setBorderless(bool borderless) {
    setFrameShape(borderless ? QFrame::NoFrame : QFrame::StyledPanel);
    document()->setDocumentMargin(borderless ? 1 : 4);
}

void Memo::mirror() {
    setPlainText(lines_.join(QLatin1Char('\n')));
}

}  // namespace ladoris
