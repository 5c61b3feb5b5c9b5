// The fingering shown on the fretboard and the step buttons.
#include "mainwindow_test.h"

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
};

QTEST_MAIN(BoardTest)
#include "board_test.moc"
