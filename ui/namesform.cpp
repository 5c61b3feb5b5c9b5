/*
 * Builds the names window: a single-selection list filling the client area, with a centred message
 * label laid over it, both filled from the `source` function. On its first showing that does not
 * come from the window system, it moves beside the main window through besidePosition. Each such
 * showing then lists what `source_` gives; refresh() lists afresh only while the window is
 * visible. list() rebuilds the rows only when their texts differ, and shows the message only when
 * it is not empty. Escape with no modifier closes it.
 */
#include "ui/namesform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

#include "platform/widgets/describe.h"
#include "platform/widgets/look.h"
#include "platform/widgets/text.h"

using ladoris::qs;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 339;  // the main window's
constexpr int kMargin = 8;

}  // namespace

TNamesForm::TNamesForm(QWidget* beside, std::function<ladoris::BoardNames()> source)
    : ladoris::Form(false), beside_(beside), source_(std::move(source)) {
    setObjectName(QStringLiteral("NamesForm"));
    setWindowTitle(QStringLiteral("Названия аккорда"));
    setFont(ladoris::defaultFont());
    setAutoFillBackground(true);
    setClientSize(kWidth, kHeight);

    NamesList = new QListWidget(this);
    NamesList->setObjectName(QStringLiteral("NamesList"));
    NamesList->setGeometry(kMargin, kMargin, kWidth - 2 * kMargin, kHeight - 2 * kMargin);
    NamesList->setSelectionMode(QAbstractItemView::SingleSelection);
    NamesList->setAccessibleName(QStringLiteral("Названия аккорда"));

    // Over the empty list, in the middle of it; a click goes through to the list.
    NamesMessage = new QLabel(this);
    NamesMessage->setObjectName(QStringLiteral("NamesMessage"));
    NamesMessage->setAlignment(Qt::AlignCenter);
    NamesMessage->setWordWrap(true);
    // The label is inset by kMargin inside the list: the list at (8, 8) sized 344 by 323 gives the
    // label (16, 16) sized 328 by 307.
    NamesMessage->setGeometry(NamesList->geometry().adjusted(kMargin, kMargin, -kMargin, -kMargin));
    NamesMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    NamesMessage->hide();
}

TNamesForm::~TNamesForm() = default;

QPoint TNamesForm::besidePosition(const QRect& available, const QRect& main, const QSize& outer) {
    int x = 0;
    // QRect::right() is left + width - 1, so this allows the window to reach the available area's
    // last column; e.g. available right 1919, main right 999, outer width 376: 1375 ≤ 1919, so x =
    // 1000.
    if (main.right() + outer.width() <= available.right()) {
        x = main.right() + 1;
    } else if (main.left() - outer.width() >= available.left()) {
        x = main.left() - outer.width();
    } else {
        // Neither side fits: the window goes against the screen's right edge, but never starts
        // left of the available area.
        x = std::max(available.left(), available.right() + 1 - outer.width());
    }
    // Clamps the main window's top into [available top, available bottom + 1 - height]; e.g.
    // bottom 1079, height 400, main top 900 gives y = 680.
    const int y =
        std::max(available.top(), std::min(main.top(), available.bottom() + 1 - outer.height()));
    return {x, y};
}

void TNamesForm::showEvent(QShowEvent* event) {
    ladoris::Form::showEvent(event);
    // A show from the window system, such as un-minimizing, neither places nor relists the window.
    if (event->spontaneous()) {
        return;
    }
    // placed_ makes this happen once, so later showings keep where the user moved it; beside_ is a
    // QPointer and is null once the main window is gone.
    if (!placed_ && beside_ != nullptr) {
        placed_ = true;
        const QScreen* s =
            beside_->screen() != nullptr ? beside_->screen() : QGuiApplication::primaryScreen();
        if (s != nullptr) {
            // Frame geometries are used so that title bar and borders count in the fit.
            move(besidePosition(s->availableGeometry(), beside_->frameGeometry(),
                                frameGeometry().size()));
        }
    }
    list(source_());
}

void TNamesForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ladoris::Form::keyPressEvent(event);
}

void TNamesForm::refresh() {
    if (isVisible()) {
        list(source_());
    }
}

// The rows are replaced only when they change, so that a screen reader is not
// told of a new list that reads as the old one.
void TNamesForm::list(const ladoris::BoardNames& names) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(names.readings.size()));
    for (const ladoris::ChordReading& reading : names.readings) {
        texts << qs(ladoris::readingRow(reading));
    }
    if (texts != rows()) {
        NamesList->clear();
        NamesList->addItems(texts);
        if (!texts.isEmpty()) {
            // The first row, the best reading, starts selected.
            NamesList->setCurrentRow(0);
        }
    }
    const QString message = qs(names.message);
    NamesMessage->setText(message);
    NamesMessage->setVisible(!message.isEmpty());
    ladoris::describe(NamesList, message);
}

QStringList TNamesForm::rows() const {
    QStringList texts;
    for (int i = 0; i < NamesList->count(); ++i) {
        texts << NamesList->item(i)->text();
    }
    return texts;
}
