// The names window: opened from the main window, it names what the fretboard
// shows and follows every change of it.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "mainwindow_test.h"
#include "ui/boardmenu.h"
#include "ui/namesform.h"

class NamesTest : public MainWindowTest {
    Q_OBJECT
  private:
    // Six frets, string 1 first, clicked onto a cleared board.
    void clickShape(const QList<int>& frets) {
        f_->clearBoardAction()->trigger();
        for (int k = 0; k < 6; ++k) {
            if (frets[k] == 99) {
                clickCell(k + 1, 0);  // the nut: open to not played
            } else if (frets[k] != 0) {
                clickCell(k + 1, frets[k]);
            }
        }
    }

    void typeShape(const QString& digits) {
        f_->Edit1->setFocus();
        f_->Edit1->selectAll();  // as the focus coming to it from elsewhere does
        type(digits);
    }

    TNamesForm* names() const { return f_->namesForm(); }
    QString firstRow() const { return names()->rows().value(0); }
    // The message the window shows over the empty list, empty while it shows none.
    QString message() const {
        return names()->NamesMessage->isVisible() ? names()->NamesMessage->text() : QString();
    }

    void openWithF7() {
        QTest::keyClick(f_, Qt::Key_F7);
        QVERIFY(names() != nullptr);
        QVERIFY(names()->isVisible());
    }

  private slots:

    void openedByF7AndTheMenuAndHiddenOnClose() {
        start();
        QVERIFY(names() == nullptr);  // made when first asked for
        QAction* item = f_->boardItems()->namesAction();
        QCOMPARE(item->text(), QStringLiteral("Назвать аккорд"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));
        QVERIFY(item->isShortcutVisibleInContextMenu());
        QVERIFY(f_->boardMenu()->actions().contains(item));

        openWithF7();
        TNamesForm* window = names();
        QCOMPARE(window->objectName(), QStringLiteral("NamesForm"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Названия аккорда"));
        QCOMPARE(window->NamesList->objectName(), QStringLiteral("NamesList"));
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Nothing on the board yet.
        QVERIFY(window->rows().isEmpty());
        QCOMPARE(message(), QStringLiteral("Звучит меньше двух нот"));

        // Read by a screen reader as a dialog with a named list.
        QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Dialog);
        QCOMPARE(QAccessible::queryAccessibleInterface(window->NamesList)->role(),
                 QAccessible::List);
        QCOMPARE(spoken(window->NamesList, QAccessible::Name), QStringLiteral("Названия аккорда"));
        QCOMPARE(spoken(window->NamesList, QAccessible::Description),
                 QStringLiteral("Звучит меньше двух нот"));

        // Closed, it is hidden; Escape closes it too. The menu item shows the
        // same window again, where the user left it, and brings it to the front.
        window->move(window->pos() + QPoint(9, 7));
        const QPoint where = window->pos();
        QSignalSpy closed(f_, &TForm1::closed);
        window->close();
        QVERIFY(window->isHidden());
        f_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f_));
        f_->boardMenu()->actions().at(f_->boardMenu()->actions().indexOf(item))->trigger();
        QCOMPARE(names(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->pos(), where);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->NamesList, Qt::Key_Escape);
        QVERIFY(window->isHidden());
        QVERIFY(f_->isVisible());
        QCOMPARE(closed.count(), 0);
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows += qobject_cast<TNamesForm*>(w) != nullptr;
        QCOMPARE(windows, 1);
    }

    // The shapes of the issue, typed and clicked: the first row is their name.
    void namesShapesTypedAndClicked() {
        start();
        openWithF7();
        const struct {
            QList<int> frets;  // string 1 first
            const char* first;
        } shapes[] = {
            {{0, 1, 0, 2, 3, 99}, "C  До: До, Ми, Соль"},
            {{0, 3, 0, 2, 3, 99}, "Cadd9  "},
            {{99, 99, 5, 5, 3, 99}, "C5  "},
            {{0, 1, 2, 2, 99, 0}, "Am/E  "},
            {{2, 3, 2, 0, 99, 2}, "D/F#  "},
        };
        for (const auto& shape : shapes) {
            QString digits;
            for (int fret : shape.frets)
                digits += QString::number(fret).rightJustified(2, '0');
            typeShape(digits);
            QVERIFY2(firstRow().startsWith(QString::fromUtf8(shape.first)),
                     qPrintable(digits + " typed: " + firstRow()));
            clickShape(shape.frets);
            QVERIFY2(firstRow().startsWith(QString::fromUtf8(shape.first)),
                     qPrintable(digits + " clicked: " + firstRow()));
            QCOMPARE(message(), QString());
        }
        QCOMPARE(names()->NamesList->currentRow(), 0);
        // The result field still names the library's chords alone.
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Аккорд не определен"));
        QCOMPARE(boxes_.size(), 0);
    }

    // The list follows the board: Next, PageDown, a chord chosen, the board
    // cleared, the naming mode.
    void followsTheBoard() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "03 01 00 02 03 03",
                                "03 05 05 05 03 99", "*"}));
        write("H.apl", aplFile({"*мажор", "02 04 04 04 02 99", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        openWithF7();
        QVERIFY2(firstRow().startsWith("C  "), qPrintable(firstRow()));
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QVERIFY2(firstRow().startsWith("C/G  "), qPrintable(firstRow()));
        f_->BitBtn3->setFocus();
        QTest::keyClick(f_->BitBtn3, Qt::Key_PageDown);  // position III
        QCOMPARE(f_->model().shownFingering(), 2);
        QVERIFY2(firstRow().startsWith("C  "), qPrintable(firstRow()));
        f_->clearBoardAction()->trigger();  // six open strings: another chord
        QVERIFY2(!firstRow().startsWith("C  ") && !firstRow().isEmpty(), qPrintable(firstRow()));

        pick(f_->ComboBox1, 11);  // H
        QVERIFY2(firstRow().startsWith(QStringLiteral("H  Си: Си, Фа#, Ре#")),
                 qPrintable(firstRow()));
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);  // США: the names follow
        QVERIFY2(firstRow().startsWith(QStringLiteral("B  Си:")), qPrintable(firstRow()));
        QCOMPARE(boxes_.size(), 0);
    }

    // The capo: the shape on the board is named as it sounds, the capo
    // counted in.
    void followsTheCapo() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "*"}));
        start();
        openWithF7();
        typeShape("000100020399");
        QVERIFY2(firstRow().startsWith("C  "), qPrintable(firstRow()));
        f_->setCapo(2);
        QVERIFY2(firstRow().startsWith(QStringLiteral("D  Ре: Ре, Фа#, Ля")),
                 qPrintable(firstRow()));
        f_->setCapo(0);
        QVERIFY2(firstRow().startsWith("C  "), qPrintable(firstRow()));
    }

    // Fewer than two notes, or notes no chord holds: an empty list that says why.
    void emptyListSaysWhy() {
        start();
        openWithF7();
        typeShape("000100020399");
        QVERIFY(!names()->rows().isEmpty());
        const struct {
            const char* digits;
            const char* message;
        } cases[] = {
            {"999999999903", "Звучит меньше двух нот"},   // one note
            {"999999059903", "Звучит меньше двух нот"},   // its octave
            {"999999999999", "Звучит меньше двух нот"},   // nothing played
            {"999999990100", "Этим нотам нет названия"},  // E and A#
        };
        for (const auto& c : cases) {
            typeShape(c.digits);
            QVERIFY2(names()->rows().isEmpty(), c.digits);
            QCOMPARE(message(), QString::fromUtf8(c.message));
            QCOMPARE(spoken(names()->NamesList, QAccessible::Description),
                     QString::fromUtf8(c.message));
        }
        typeShape("000100020399");
        QCOMPARE(message(), QString());
        QCOMPARE(spoken(names()->NamesList, QAccessible::Description), QString());
    }

    // Hidden, the window names nothing; shown again, it names the board as it is.
    void namesAgainWhenShown() {
        start();
        openWithF7();
        typeShape("000100020399");
        QVERIFY(firstRow().startsWith("C  "));
        names()->close();
        typeShape("000300020399");
        QVERIFY(firstRow().startsWith("C  "));  // not named while hidden
        QTest::keyClick(f_, Qt::Key_F7);
        QVERIFY2(firstRow().startsWith("Cadd9  "), qPrintable(firstRow()));
    }

    // On its first showing beside the main window: right of it where the
    // screen has room, else left of it, else against the screen's right edge.
    void placedBesideTheMainWindow() {
        const QRect screen(0, 0, 1280, 800);
        const QSize outer(370, 360);
        const struct {
            QRect main;
            QPoint expected;
        } cases[] = {
            {QRect(100, 50, 600, 370), QPoint(700, 50)},    // room on the right
            {QRect(700, 50, 580, 370), QPoint(330, 50)},    // on the left
            {QRect(200, 50, 900, 370), QPoint(910, 50)},    // neither: the right edge
            {QRect(100, 600, 600, 370), QPoint(700, 440)},  // kept on the screen
            {QRect(100, -30, 600, 370), QPoint(700, 0)},
        };
        for (const auto& c : cases)
            QCOMPARE(TNamesForm::besidePosition(screen, c.main, outer), c.expected);

        start();
        openWithF7();
        const QRect available = f_->screen()->availableGeometry();
        QCOMPARE(names()->pos(), TNamesForm::besidePosition(available, f_->frameGeometry(),
                                                            names()->frameGeometry().size()));
    }
};

QTEST_MAIN(NamesTest)
#include "names_test.moc"
