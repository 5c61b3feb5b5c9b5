#pragma once
// A pick-only drop-down list whose change event comes only from the user's change
// of the selected item: a pick with the mouse, the arrow keys, Page Up/Down,
// Home/End or the wheel on the closed list, or stepping with the arrow keys
// through the open list (the highlighted row becomes the selection at once).
// Setting the index or replacing items from the program raises no event.
#include <QComboBox>

namespace ladoris {

class ComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ComboBox(QWidget* parent = nullptr);

    // The selected index, -1 for none.
    int itemIndex() const { return currentIndex(); }
    // Selects the item (-1: none) without a change event.
    void setItemIndex(int index);
    // Replaces the item's text without a change event. When that item was the
    // selected one, the list is left without a selection and shows no text.
    void replaceItem(int index, const QString& text);
    // The selected item's text, or empty when none is selected.
    QString text() const;
    // How many rows the open list shows (it opens below the list, scrolling
    // when there are more items).
    void setVisibleRowCount(int rows) { setMaxVisibleItems(rows); }
    // The height of one row of the open list, in pixels (until set: the style's).
    void setRowHeight(int pixels);
    int rowHeight() const { return rowHeight_; }

    void showPopup() override;

  signals:
    void changed();

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyRowHeight();
    void userPicked(int index);
    void popupRowChanged(const QModelIndex& current);

    int lastIndex_ = -1;
    int rowHeight_ = 0;
    bool keyStepping_ = false;
    bool popupReady_ = false;
};

}  // namespace ladoris
