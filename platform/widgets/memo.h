#pragma once
// A multi-line text field holding a list of lines. The list is what counts: a
// line may contain a lone LF and still is one line. The widget shows the lines
// one under the other. It serves as a hidden list of lines or, borderless and
// read-only, as a one-line strip.
//
// Appending a line to a hidden widget costs the line alone: its shown text is
// brought up to date only when it is shown (a hidden list of thousands of lines
// is never laid out). A shown widget lays its whole text out again on every
// append; setText and clearing update it at once.
#include <QPlainTextEdit>
#include <QStringList>

namespace ladoris {

class Memo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit Memo(QWidget* parent = nullptr);

    void clearLines();
    void appendLine(const QString& line);
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Line `index` counted from 0; empty for an index out of range.
    QString line(int index) const;
    const QStringList& lines() const { return lines_; }

    // The whole text: lines joined with CR LF. Setting it splits at CR LF.
    QString text() const;
    void setText(const QString& text);

    // No border and no inner margin, for the summary strip.
    void setBorderless(bool borderless);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Makes the shown text the lines, now or, while hidden, when shown.
    void mirror();
    void mirrorLater();

    QStringList lines_;
    bool stale_ = false;  // the shown text lags behind the lines
};

}  // namespace ladoris
