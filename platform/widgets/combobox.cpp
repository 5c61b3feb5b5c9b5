#include "platform/widgets/combobox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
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

// What a screen reader is told about a list. Qt on Linux names a drop-down list
// by its current text ("C"), so that its label is lost once something is
// chosen; here the list is named by the name the window gives it (or else by
// its caption, without the colon) and the chosen item is its value and its
// text, the text being where screen readers look for a list's current item. The
// open list stays the list's one child, so its rows and their selection read
// as before.
class ComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ComboBoxAccessible(ComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return list()->text();
        }
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name) {
            while (s.endsWith(QLatin1Char(':')) || (!s.isEmpty() && s.back().isSpace())) {
                s.chop(1);
            }
        }
        return s;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->view()->isVisible();
        return s;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == list()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // Opening and closing the list.
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) {
            return;
        }
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The current item as read-only text.
    QString text(int start, int end) const override {
        return list()->text().mid(start, end < 0 ? -1 : end - start);  // -1: to the end
    }
    int characterCount() const override { return static_cast<int>(list()->text().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    ComboBox* list() const { return static_cast<ComboBox*>(widget()); }
};

QAccessibleInterface* comboBoxInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(ComboBox::staticMetaObject.className())) {
        return nullptr;
    }
    return new ComboBoxAccessible(static_cast<ComboBox*>(object));
}

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    static const bool describedToScreenReaders = [] {
        QAccessible::installFactory(comboBoxInterface);
        return true;
    }();
    (void)describedToScreenReaders;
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
