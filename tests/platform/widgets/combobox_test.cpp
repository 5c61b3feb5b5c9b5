// The drop-down list: changes only from the user, its open list, replaced items, and what a screen
// reader reads.
#include "widgets_fixture.h"

class ComboBoxTests : public QObject {
    Q_OBJECT
  private slots:
    void comboChangesOnlyFromTheUser();
    void comboOpenListStepping();
    void comboReplaceSelectedItemLeavesNoSelection();
    void comboForScreenReaders();
};

void ComboBoxTests::comboChangesOnlyFromTheUser() {
    QWidget w;
    ComboBox* combo = makeCombo(&w);
    QSignalSpy spy(combo, &ComboBox::changed);
    QCOMPARE(combo->itemIndex(), -1);
    QCOMPARE(combo->text(), QString());
    QCOMPARE(combo->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!combo->isEditable());

    // The program's changes raise nothing.
    combo->setItemIndex(2);
    combo->replaceItem(4, "F");
    QCOMPARE(spy.count(), 0);
    QCOMPARE(combo->text(), QStringLiteral("D"));

    // Keys on the closed list: each change is one event; no change, no event.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(combo->itemIndex(), 3);
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(spy.count(), 2);
    QTest::keyClick(combo, Qt::Key_Up);  // already at the top
    QCOMPARE(spy.count(), 2);
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(combo->itemIndex(), 4);
    QCOMPARE(spy.count(), 3);

    // From no selection, Down picks the first item.
    combo->setItemIndex(-1);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->itemIndex(), 0);
    QCOMPARE(spy.count(), 4);
}

void ComboBoxTests::comboOpenListStepping() {
    QWidget w;
    w.resize(200, 200);
    ComboBox* combo = makeCombo(&w);
    combo->setVisibleRowCount(3);
    combo->setRowHeight(13);
    QFont bold = combo->font();
    bold.setBold(true);
    combo->setFont(bold);  // before the open list is made
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    combo->setItemIndex(1);
    QSignalSpy spy(combo, &ComboBox::changed);

    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The list opens below the control, with the set number of rows.
    QVERIFY(view->window()->y() >= combo->mapToGlobal(QPoint(0, combo->height())).y() - 2);
    QCOMPARE(view->viewport()->height(), 3 * 13);
    QVERIFY(view->font().bold());
    // The pointer over the open list only highlights.
    QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(3, 0)).center());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(combo->itemIndex(), 1);

    // Each arrow key in the open list selects the highlighted row at once.
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(combo->itemIndex(), 2);
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(combo->itemIndex(), 3);
    QCOMPARE(spy.count(), 2);
    // Closing the list on the same row is no further change.
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(combo->text(), QStringLiteral("D# (Eb)"));

    // A mouse pick in the open list.
    combo->showPopup();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex top = view->indexAt(QPoint(2, 2));  // the first row shown
    QVERIFY(top.isValid() && top.row() != combo->itemIndex());
    const QPoint at = view->visualRect(top).center();
    QTest::mouseMove(view->viewport(), at);
    // Qt ignores a release that comes too soon after the list opened: the click
    // is made again until the list takes it.
    const auto clickUntilTaken = [&] {
        if (view->isVisible()) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
        return !view->isVisible();
    };
    QTRY_VERIFY(clickUntilTaken());
    QCOMPARE(combo->itemIndex(), top.row());
    QCOMPARE(spy.count(), 3);

    // Without a selection, the first Down in the open list picks the first item.
    combo->setItemIndex(-1);
    combo->showPopup();
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(combo->itemIndex(), 0);
    QCOMPARE(spy.count(), 4);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

void ComboBoxTests::comboReplaceSelectedItemLeavesNoSelection() {
    QWidget w;
    ComboBox* combo = makeCombo(&w);
    QSignalSpy spy(combo, &ComboBox::changed);
    combo->setItemIndex(4);
    combo->replaceItem(1, "A# (Bb)");  // not the selected one
    QCOMPARE(combo->itemIndex(), 4);
    combo->replaceItem(4, "H");
    QCOMPARE(combo->itemIndex(), -1);
    QCOMPARE(combo->text(), QString());
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(combo->itemText(4), QStringLiteral("H"));
    QCOMPARE(spy.count(), 0);
    // Picking the replaced item again is a change.
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(spy.count(), 1);
}

// A screen reader hears a list by its label, whatever is chosen, and reads the
// chosen item as the list's value and text; the open list is its child.
void ComboBoxTests::comboForScreenReaders() {
    QWidget w;
    ComboBox* combo = makeCombo(&w);
    auto* caption = new QLabel("Основной тон: ", &w);
    caption->setBuddy(combo);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QVERIFY(list->state().expandable && !list->state().expanded);
    QAccessibleTextInterface* text = list->textInterface();
    QVERIFY(text != nullptr);

    // Nothing chosen; then an item.
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Основной тон"));
    QCOMPARE(list->text(QAccessible::Value), QString());
    QCOMPARE(text->characterCount(), 0);
    combo->setItemIndex(1);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Основной тон"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("C# (Db)"));
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("C# (Db)"));
    // A name the window gives wins over the caption.
    combo->setAccessibleName("Тон");
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Тон"));

    // The open list, its parent the list itself, is opened and closed by the action.
    QCOMPARE(list->childCount(), 1);
    QAccessibleInterface* rows = list->child(0);
    QCOMPARE(rows->object(), combo->view());
    QCOMPARE(rows->parent(), list);
    QCOMPARE(list->indexOfChild(rows), 0);
    w.show();
    QVERIFY(list->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(combo->view()->isVisible());
    QVERIFY(list->state().expanded);
    list->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!combo->view()->isVisible());
}

QTEST_MAIN(ComboBoxTests)
#include "combobox_test.moc"
