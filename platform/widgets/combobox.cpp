#include "platform/widgets/combobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include "platform/widgets/style.h"

namespace ladoris {
namespace {

// Opens the list below the control with the set number of rows, instead of over
// the current item as some styles do.
class DropDownStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* dropDownStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new DropDownStyle(makeControlStyle());
        style->setParent(qApp);
    }
    return style.data();
}

class RowHeightDelegate : public QStyledItemDelegate {
  public:
    RowHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

  private:
    int height_;
};

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setCursor(Qt::PointingHandCursor);
    // Only a style that opens the list over the current item is overridden;
    // giving a control a style of its own costs as much as making it.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = false;
    if (style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this) != 0) {
        setStyle(dropDownStyle());
    }
    connect(this, &QComboBox::activated, this, &ComboBox::userPicked);
    // QComboBox selects the first item when items come into an empty list; a
    // list of ours stays without a selection until someone selects.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (lastIndex_ < 0 && currentIndex() >= 0) {
            setCurrentIndex(-1);
        }
        lastIndex_ = currentIndex();
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this] { lastIndex_ = currentIndex(); });
}

void ComboBox::setItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    lastIndex_ = currentIndex();
}

void ComboBox::replaceItem(int index, const QString& text) {
    if (index < 0 || index >= count()) {
        return;
    }
    const bool wasSelected = index == currentIndex();
    setItemText(index, text);
    if (wasSelected) {
        setCurrentIndex(-1);
    }
    lastIndex_ = currentIndex();
}

void ComboBox::setRowHeight(int pixels) {
    if (pixels <= 0 || pixels == rowHeight_) {
        return;
    }
    rowHeight_ = pixels;
    if (popupReady_) {
        applyRowHeight();
    }
}

void ComboBox::applyRowHeight() {
    QAbstractItemDelegate* old = itemDelegate();
    setItemDelegate(new RowHeightDelegate(rowHeight_, this));
    if (old != nullptr && old->parent() == this) {
        delete old;
    }
}

void ComboBox::showPopup() {
    // The open list is made the first time it opens: a list that is never
    // opened costs nothing at start-up.
    if (!popupReady_) {
        popupReady_ = true;
        view()->installEventFilter(this);
        view()->viewport()->installEventFilter(this);
        connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &ComboBox::popupRowChanged);
        if (rowHeight_ > 0) {
            applyRowHeight();
        }
    }
    QComboBox::showPopup();
    // A list without a selection opens with no row highlighted, so that the
    // first Down picks the first item.
    if (currentIndex() < 0) {
        view()->selectionModel()->clearCurrentIndex();
    }
}

QString ComboBox::text() const {
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void ComboBox::userPicked(int index) {
    if (index == lastIndex_) {
        return;
    }
    lastIndex_ = index;
    emit changed();
}

void ComboBox::changeEvent(QEvent* event) {
    // Before the open list is made, a new font has nothing to go to: QComboBox
    // would make the list just to hand it on (the list takes the control's font
    // when it is made).
    if (event->type() == QEvent::FontChange && !popupReady_) {
        QWidget::changeEvent(event);
        updateGeometry();
        return;
    }
    QComboBox::changeEvent(event);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a key press in the open list makes its highlighted row the selection;
    // the highlight that follows the mouse does not.
    // (Events the view sends itself while it handles the key, such as a layout
    // request, leave the flag as it is.)
    if (event->isInputEvent()) {
        keyStepping_ = false;
    }
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                keyStepping_ = true;
                break;
            default:
                break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::popupRowChanged(const QModelIndex& current) {
    if (!keyStepping_ || !current.isValid() || !view()->isVisible()) {
        return;
    }
    keyStepping_ = false;
    const int row = current.row();
    if (row != currentIndex()) {
        setCurrentIndex(row);
    }
    userPicked(row);
}

}  // namespace ladoris
