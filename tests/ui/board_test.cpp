// The fingering shown on the fretboard and the step buttons.
#include <QAction>
#include <QMenu>
#include <QWheelEvent>

#include "mainwindow_test.h"
#include "ui/fretboardview.h"

class BoardTest : public MainWindowTest {
    Q_OBJECT
  private slots:

    void aStepButtonThatTurnsOffHandsTheFocusOn() {
        // Next turns itself off at the last fingering; the focus passes to
        // Previous, not to the naming-mode button, where the next Space would
        // switch the mode. Previous at the first fingering hands it back.
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        f_->BitBtn3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f_->BitBtn3, Qt::Key_Space);
        QVERIFY(!f_->BitBtn3->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn2);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f_->BitBtn4->text(), QStringLiteral("ЕВРОПА"));
        QVERIFY(!f_->BitBtn2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn3);
        QCOMPARE(marks(), QStringLiteral("63 98 98 133 x X"));
    }

    void browserSteps() {
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00",
                                "99 99 99 99 99 99", "15 16 -1  5 01 01", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        struct Step {
            QPushButton* button;  // nullptr: the state after the choice
            const char* marks;
            bool previous, next;
        };
        const Step steps[] = {
            {nullptr, "63 98 98 133 x X", false, true},
            {f_->BitBtn3, "x x x x x x", true, true},
            {f_->BitBtn3, "X X X X X X", true, true},
            {f_->BitBtn3, "553 588 -7 203 63 63", true, false},
            {f_->BitBtn2, "X X X X X X", true, true},
            {f_->BitBtn2, "x x x x x x", true, true},
            {f_->BitBtn2, "63 98 98 133 x X", false, true},
        };
        for (const Step& s : steps) {
            if (s.button != nullptr)
                QTest::mouseClick(s.button, Qt::LeftButton);
            QCOMPARE(marks(), QString::fromLatin1(s.marks));
            QCOMPARE(f_->BitBtn2->isEnabled(), s.previous);
            QCOMPARE(f_->BitBtn3->isEnabled(), s.next);
        }
        for (int k = 0; k < 6; ++k)
            QCOMPARE(f_->findChild<QWidget*>(QString("Image%1").arg(k + 1))->y(), 143 + 20 * k);

        // A chord without fingerings hides every mark.
        pick(f_->ComboBox2, 1);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        QVERIFY(!f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
    }

    // A chord's further blocks, each after a lone "*", follow its first ten.
    void nextWalksIntoTheFollowingBlocks() {
        write("C.apl", aplFile({"*мажор",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "00 00 00 00 00 00",
                                "*",
                                "*мажор",
                                "99 99 99 99 99 99",
                                "*",
                                "*мажор",
                                "01 02 02 03 00 99",
                                "*m",
                                "03 03 03 03 03 03",
                                "*"}));
        start();
        pick(f_->ComboBox1, 0);
        QCOMPARE(memo2Lines().size(), 12);
        QVERIFY(boxes_.isEmpty() && textOf(f_->Label6).isEmpty());
        for (int i = 0; i < 10; ++i)
            QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("X X X X X X"));
        QVERIFY(f_->BitBtn3->isEnabled());
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("63 98 98 133 x X"));
        QVERIFY(!f_->BitBtn3->isEnabled() && f_->BitBtn2->isEnabled());
    }

    void browserBadField() {
        write("C.apl", aplFile({"*мажор", "03 03 03 03 03 03", "01 02 0x 03 00 99", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].text, QStringLiteral("'0x' is not a valid integer value."));
        // Strings 1 and 2 shown; the rest left where they were.
        QCOMPARE(marks(), QStringLiteral("63 98 133 133 133 133"));
        QVERIFY(f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
    }

    // A lookup that fails while reading still leaves the fretboard and the two
    // buttons on what Memo2 holds: never the previous chord's fingering.
    void failedLookupLeavesTheBoardOnTheList() {
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00",
                                "99 99 99 99 99 99", "03 03 03 03 03 03", "*"}));
        write("C#.apl", QByteArray(70000, '0'));  // one line past the reader's bound
        start();
        pick(f_->ComboBox1, 0);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("133 133 133 133 133 133"));
        pick(f_->ComboBox1, 1);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].text, QStringLiteral("Line too long in C#.apl."));
        QCOMPARE(f_->Memo2->lineCount(), 0);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        QVERIFY(!f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
        QCOMPARE(f_->model().FingeringIndex, 0);
    }

    // ---- the fretboard as an instrument ------------------------------------------

    // The cell under a point of the window, for a right- and a left-handed player.
    void cellUnderAPoint() {
        using ladoris::BoardCell;
        struct Case {
            int x, y;
            std::optional<BoardCell> right;  // drawn for a right-handed player
            std::optional<BoardCell> left;   // mirrored
        };
        const Case cases[] = {
            {0, 143, BoardCell{1, 0}, std::nullopt},  // the nut; left-handed: past fret 15
            {55, 162, BoardCell{1, 0}, BoardCell{1, 14}},
            {56, 163, BoardCell{2, 1}, BoardCell{2, 14}},
            {73, 150, BoardCell{1, 1}, BoardCell{1, 14}},  // on fret 1's finger mark
            {90, 262, BoardCell{6, 1}, BoardCell{6, 13}},
            {91, 200, BoardCell{3, 2}, BoardCell{3, 13}},
            {238, 210, BoardCell{4, 6}, BoardCell{4, 9}},
            {546, 243, BoardCell{6, 15}, BoardCell{6, 0}},
            {494, 243, BoardCell{6, 13}, BoardCell{6, 1}},  // left-handed: fret 1 at 494..528
            {528, 243, BoardCell{6, 14}, BoardCell{6, 1}},
            {529, 243, BoardCell{6, 14}, BoardCell{6, 0}},
            {580, 243, BoardCell{6, 15}, BoardCell{6, 0}},
            {581, 243, std::nullopt, BoardCell{6, 0}},
            {584, 150, std::nullopt, BoardCell{1, 0}},
            {585, 150, std::nullopt, std::nullopt},
            {-1, 150, std::nullopt, std::nullopt},
            {100, 142, std::nullopt, std::nullopt},  // above string 1's row
            {100, 263, std::nullopt, std::nullopt},  // below string 6's row
        };
        for (const Case& c : cases) {
            const QPoint at(c.x, c.y);
            QVERIFY2(ladoris::FretboardView::cellAt(at, false) == c.right,
                     qPrintable(QStringLiteral("%1,%2").arg(c.x).arg(c.y)));
            QVERIFY2(ladoris::FretboardView::cellAt(at, true) == c.left,
                     qPrintable(QStringLiteral("%1,%2 left-handed").arg(c.x).arg(c.y)));
        }
    }

    // C major's open shape clicked onto an empty board names C; the focus stays
    // where it was, and Next shows the library's fingerings again.
    void clickingAShapeNamesIt() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "03 05 05 05 03 99", "*"}));
        start();
        f_->ComboBox2->setFocus();
        const auto click = [this](int string, int fret) {
            const int x = fret == 0 ? 20 : 35 * fret + 38;
            QTest::mouseClick(f_->ImageTexture, Qt::LeftButton, {},
                              f_->ImageTexture->mapFrom(f_, QPoint(x, 153 + 20 * (string - 1))));
        };
        click(5, 3);
        click(4, 2);
        click(2, 1);
        click(6, 0);
        QStringList fields;
        for (auto* e : f_->fretFields)
            fields << e->text();
        QCOMPARE(fields.join(' '), QStringLiteral("00 01 00 02 03 99"));
        QCOMPARE(f_->Edit7->text(), QStringLiteral("C  "));
        QCOMPARE(marks(), QStringLiteral("x 63 x 98 133 X"));
        QCOMPARE(QApplication::focusWidget(), f_->ComboBox2);
        QCOMPARE(boxes_.size(), 0);
        // A click on a finger mark opens its string; one on a mute mark sounds it.
        QTest::mouseClick(f_->Image2, Qt::LeftButton);
        QTest::mouseClick(f_->ImageX6, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("x x x 98 133 x"));
        QCOMPARE(f_->Edit6->text(), QStringLiteral("00"));

        pick(f_->ComboBox1, 0);
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("133 203 203 203 133 X"));
    }

    // A click goes to what lies topmost at its point, as the window system sends
    // it: the picture, a mark, or the string number "6", which covers the bottom
    // of string 6's row. Each reaches the cell under the point; the second press
    // of a double click is a click too.
    void clicksReachTheCellUnderThePoint() {
        start();
        const auto fields = [this] {
            QStringList texts;
            for (auto* e : f_->fretFields)
                texts << e->text();
            return texts.join(' ');
        };
        struct Click {
            QPoint at;
            bool twice;
            const char* fields;
        };
        const Click clicks[] = {
            {{100, 143}, false, "02 00 00 00 00 00"},  // string 1, fret 2
            {{60, 262}, false, "02 00 00 00 00 01"},   // under the "6": string 6, fret 1
            {{55, 262}, false, "02 00 00 00 00 99"},   // under the "6", at the nut
            {{572, 253}, false, "02 00 00 00 00 00"},  // string 6's mute mark
            {{100, 150}, false, "00 00 00 00 00 00"},  // string 1's finger mark
            {{143, 190}, true, "00 00 00 00 00 00"},   // string 3, fret 3, twice
        };
        for (const Click& c : clicks) {
            QWidget* on = f_->childAt(c.at);
            QVERIFY(on != nullptr);
            const QPoint local = on->mapFrom(f_, c.at);
            QTest::mouseClick(on, Qt::LeftButton, {}, local);
            if (c.twice) {
                QTest::mouseDClick(on, Qt::LeftButton, {}, local);
                QTest::mouseRelease(on, Qt::LeftButton, {}, local);
            }
            QCOMPARE(fields(), QString::fromLatin1(c.fields));
        }
        // Drawn for a left-handed player the "6" stands at the mirror of its
        // place, over fret 1 of string 6 again.
        f_->leftHandedAction()->trigger();
        const QPoint under6(524, 262);
        QWidget* on = f_->childAt(under6);
        QTest::mouseClick(on, Qt::LeftButton, {}, on->mapFrom(f_, under6));
        QCOMPARE(fields(), QStringLiteral("00 00 00 00 00 01"));
        QCOMPARE(boxes_.size(), 0);
    }

    // The wheel steps Next (towards the user) and Previous; PageDown and PageUp,
    // or Shift with the wheel, move by position; Home and End go to the ends.
    void wheelAndKeysMoveThroughTheFingerings() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "03 05 05 05 03 99",
                                "00 01 05 02 03 99", "08 08 09 10 10 08", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers = {}) {
            QWheelEvent turn(QPointF(100, 50), f_->ImageTexture->mapToGlobal(QPointF(100, 50)),
                             QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                             false);
            QApplication::sendEvent(f_->ImageTexture, &turn);
        };
        wheel(-120);
        QCOMPARE(f_->model().FingeringIndex, 1);
        wheel(120);
        QCOMPARE(f_->model().FingeringIndex, 0);
        wheel(120);  // Previous is disabled: nothing
        QCOMPARE(f_->model().FingeringIndex, 0);
        wheel(-120, Qt::ShiftModifier);
        QCOMPARE(f_->model().FingeringIndex, 1);  // position III

        f_->BitBtn3->setFocus();
        QTest::keyClick(f_->BitBtn3, Qt::Key_PageDown);
        QCOMPARE(f_->model().FingeringIndex, 3);  // position VIII
        QCOMPARE(marks(), QStringLiteral("308 308 343 378 378 308"));
        QVERIFY(!f_->BitBtn3->isEnabled() && f_->BitBtn2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn2);  // Next turned itself off
        QVERIFY(f_->ImageTexture->accessibleDescription().contains(QStringLiteral("позиция VIII")));
        QTest::keyClick(f_->BitBtn2, Qt::Key_Home);
        QCOMPARE(f_->model().FingeringIndex, 0);
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn3);
        QTest::keyClick(f_->BitBtn3, Qt::Key_End);
        QCOMPARE(f_->model().FingeringIndex, 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(f_->model().FingeringIndex, 1);
    }

    // The context menu's "Для левши" mirrors the board, its marks and its
    // clicks; it is kept for the next start, and off again, every pixel is as
    // it was.
    void leftHandedView() {
        write("textura.bmp", bitmap(585, 129));
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        const QImage before = f_->grab().toImage();

        // The menu key on a step button opens the menu; its item is checkable.
        QTest::keyClick(f_->BitBtn3, Qt::Key_Menu);
        QTRY_VERIFY(f_->boardMenu()->isVisible());
        QAction* item = f_->leftHandedAction();
        QCOMPARE(item->text(), QStringLiteral("Для левши"));
        QVERIFY(item->isCheckable() && !item->isChecked());
        item->trigger();
        f_->boardMenu()->hide();
        QVERIFY(f_->leftHanded());
        QCOMPARE(marks(), QStringLiteral("502 467 467 432 x X"));
        QCOMPARE(f_->ImageX6->x(), 585 - 565 - 16);
        QCOMPARE(f_->Label3->x(), 585 - 55 - f_->Label3->width());
        QCOMPARE(f_->ImageTexture->image().pixelColor(584, 10),
                 before.pixelColor(f_->ImageTexture->x(), 136 + 10));
        // A click at the mirror of fret 5 on string 1 presses it there.
        QTest::mouseClick(f_->ImageTexture, Qt::LeftButton, {},
                          f_->ImageTexture->mapFrom(f_, QPoint(585 - 1 - 203, 150)));
        QCOMPARE(f_->Edit1->text(), QStringLiteral("05"));

        // Kept for the next start; off again, every pixel as before.
        const auto restart = [this] {
            delete Form3;
            Form3 = nullptr;
            delete f_;
            Form1 = f_ = nullptr;
            start();
        };
        restart();
        QVERIFY(f_->leftHanded() && f_->leftHandedAction()->isChecked());
        f_->leftHandedAction()->trigger();
        QVERIFY(!f_->leftHanded());
        restart();
        QVERIFY(!f_->leftHanded());
        pick(f_->ComboBox1, 0);
        QCOMPARE(f_->grab().toImage(), before);
    }
};

QTEST_MAIN(BoardTest)
#include "board_test.moc"
