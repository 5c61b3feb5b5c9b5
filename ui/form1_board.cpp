// The fretboard as an instrument: a shape clicked onto it is named, the wheel
// and keys move through the fingerings, and its context menu draws it for a
// left-handed player.
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lineedit.h"
#include "platform/widgets/picturebox.h"
#include "platform/widgets/text.h"
#include "platform/widgets/usersettings.h"
#include "ui/form1.h"

using ladoris::qs;

namespace {

constexpr int kWheelStep = 120;  // one notch of a wheel

// The picture as it is drawn for a left-handed player. The fretboard is
// mirrored pixel by pixel; a note ruler column by column, each column's picture
// kept, so that its note names stay readable.
QImage mirroredBoard(const QImage& picture, bool ruler) {
    if (picture.isNull()) {
        return picture;
    }
    // The board's width, as the box shows it; a narrower picture leaves the
    // rest empty, and that moves to the other side.
    QImage board(ladoris::kBoardWidth, picture.height(), QImage::Format_ARGB32_Premultiplied);
    board.fill(Qt::transparent);
    QPainter paint(&board);
    if (!ruler) {
        const int cut = picture.width() - ladoris::kBoardWidth;  // what lies past the board
        paint.drawImage(std::max(0, -cut), 0, picture.mirrored(true, false), std::max(0, cut), 0);
        return board;
    }
    for (const auto& [left, right] : ladoris::boardColumns()) {
        paint.drawImage(ladoris::kBoardWidth - right, 0, picture, left, 0, right - left, -1);
    }
    return board;
}

}  // namespace

// The menu's items are made with the window (their keys work from the start),
// the menu itself when it is first opened.
void TForm1::buildBoardMenu() {
    buildPlayActions();
    leftHandedAction_ = new QAction(QStringLiteral("Для левши"), this);
    leftHandedAction_->setObjectName(QStringLiteral("LeftHandedAction"));
    leftHandedAction_->setCheckable(true);
    connect(leftHandedAction_, &QAction::toggled, this,
            [this](bool on) { ladoris::guarded([this, on] { setLeftHanded(on); }); });
    // The board and its marks take clicks and the wheel, the step buttons the
    // keys. The board itself takes no focus, so that a click leaves the focus
    // where it was. The lists have no menu of their own: the menu key there
    // opens the board's, so that it can be had before any fingering is shown.
    for (QWidget* w : {static_cast<QWidget*>(ImageTexture), static_cast<QWidget*>(BitBtn2),
                       static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(ComboBox1),
                       static_cast<QWidget*>(ComboBox2)}) {
        w->installEventFilter(this);
    }
    for (size_t k = 0; k < fingerMarks.size(); ++k) {
        fingerMarks[k]->installEventFilter(this);
        muteMarks[k]->installEventFilter(this);
    }
    // The string numbers and the lookup's message lie over the picture; a click,
    // the wheel or a right click there is the board's beneath them ("6" covers
    // the bottom of string 6's row).
    for (QWidget* label : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                           static_cast<QWidget*>(Label6)}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    leftHanded_ = false;
    leftHandedAction_->setChecked(settings_.leftHanded());
}

QMenu* TForm1::boardMenu() {
    if (boardMenu_ == nullptr) {
        boardMenu_ = new QMenu(this);
        boardMenu_->setObjectName(QStringLiteral("BoardMenu"));
        boardMenu_->setAccessibleName(QStringLiteral("Меню грифа"));
        boardMenu_->addActions({strumAction_, pickAction_});
        boardMenu_->addSeparator();
        boardMenu_->addAction(leftHandedAction_);
    }
    return boardMenu_;
}

void TForm1::openBoardMenu(const QPoint& globalPos) {
    boardMenu()->popup(globalPos);
}

void TForm1::setLeftHanded(bool on) {
    if (on == leftHanded_) {
        return;
    }
    leftHanded_ = on;
    settings_.setLeftHanded(on);
    // The string numbers and the mute marks stand at the mirrors of their places.
    for (QWidget* label : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)}) {
        label->move(ladoris::kBoardWidth - label->x() - label->width(), label->y());
    }
    for (ladoris::PictureBox* mute : muteMarks) {
        mute->move(ladoris::kBoardWidth - mute->x() - mute->width(), mute->y());
    }
    showBoardPicture();
    showBoard();
}

void TForm1::loadBoardPicture(std::string_view name) {
    ImageTexture->loadFromFile(qs(name));  // a failure keeps the picture shown
    boardPicture_ = ImageTexture->image();
    boardPictureIsRuler_ = name != ladoris::kFretboardPicture;
    showBoardPicture();
}

void TForm1::showBoardPicture() {
    if (leftHanded_) {
        ImageTexture->setImage(mirroredBoard(boardPicture_, boardPictureIsRuler_));
    } else if (ImageTexture->image().constBits() != boardPicture_.constBits()) {
        ImageTexture->setImage(boardPicture_);
    }
}

void TForm1::boardClick(QWidget* on, const QPoint& at) {
    const auto mute = std::find(muteMarks.begin(), muteMarks.end(), on);
    std::optional<ladoris::BoardCell> cell;
    if (mute == muteMarks.end()) {
        cell = ladoris::cellAt(at.x(), at.y(), leftHanded_);
        if (!cell) {
            return;  // off the strings
        }
    }
    // The fields and the result as the model has them, also when naming the
    // shape fails; the fields' own handlers stay out of it, so that the focus
    // stays where it was.
    const auto showFields = [this] {
        for (size_t k = 0; k < fretFields.size(); ++k) {
            const QSignalBlocker quiet(fretFields[k]);
            fretFields[k]->setText(qs(model_.fretField(static_cast<int>(k))));
        }
        Edit7->setText(qs(model_.result()));
        const QString description = qs(model_.resultDescription());
        if (Edit1->accessibleDescription() != description) {
            Edit1->setAccessibleDescription(description);
        }
    };
    try {
        changeBoard([&] {
            if (cell) {
                model_.clickCell(*cell);
            } else {
                model_.clickMuteMark(static_cast<int>(mute - muteMarks.begin()) + 1);
            }
        });
    } catch (...) {
        showFields();
        throw;
    }
    showFields();
}

void TForm1::boardWheel(int delta, bool shift) {
    // A wheel turned away from the user goes back, towards the user on.
    wheelRest_ += delta;
    while (std::abs(wheelRest_) >= kWheelStep) {
        const bool back = wheelRest_ > 0;
        wheelRest_ += back ? -kWheelStep : kWheelStep;
        if (shift) {
            changeBoard([&] { model_.showNextPosition(back ? -1 : 1); });
        } else {
            (back ? BitBtn2 : BitBtn3)->click();  // only while the button is enabled
        }
    }
}

bool TForm1::boardKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_PageDown:
            changeBoard([&] { model_.showNextPosition(1); });
            return true;
        case Qt::Key_PageUp:
            changeBoard([&] { model_.showNextPosition(-1); });
            return true;
        case Qt::Key_Home:
            changeBoard([&] { model_.showFirstFingering(); });
            return true;
        case Qt::Key_End:
            changeBoard([&] { model_.showLastFingering(); });
            return true;
        case Qt::Key_F10:
            if (modifiers != Qt::ShiftModifier) {
                return false;
            }
            [[fallthrough]];
        case Qt::Key_Menu:
            openBoardMenu(ImageTexture->mapToGlobal(ImageTexture->rect().center()));
            return true;
        default:
            return false;
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool onBoard =
        widget == ImageTexture ||
        std::find(fingerMarks.begin(), fingerMarks.end(), widget) != fingerMarks.end() ||
        std::find(muteMarks.begin(), muteMarks.end(), widget) != muteMarks.end();
    const bool stepButton = widget == BitBtn2 || widget == BitBtn3;
    switch (event->type()) {
        // The second press of a double click comes as a double click: it is a
        // click on the board all the same (twice on a fret opens the string again).
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (onBoard && press->button() == Qt::LeftButton) {
                const QPoint at = widget->mapTo(this, press->position().toPoint());
                ladoris::guarded([&] { boardClick(widget, at); });
                return true;
            }
            break;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (onBoard) {
                const QPoint turn = wheel->angleDelta();
                const bool shift = wheel->modifiers().testFlag(Qt::ShiftModifier);
                ladoris::guarded([&] { boardWheel(turn.y() != 0 ? turn.y() : turn.x(), shift); });
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool menuKey =
                key->key() == Qt::Key_Menu ||
                (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
            if (stepButton || onBoard || menuKey) {
                bool handled = false;
                ladoris::guarded([&] { handled = boardKey(key->key(), key->modifiers()); });
                return handled;
            }
            break;
        }
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            if (onBoard || stepButton) {
                openBoardMenu(menu->reason() == QContextMenuEvent::Mouse
                                  ? menu->globalPos()
                                  : ImageTexture->mapToGlobal(ImageTexture->rect().center()));
                return true;
            }
            break;
        }
        default:
            break;
    }
    return ladoris::Form::eventFilter(watched, event);
}
