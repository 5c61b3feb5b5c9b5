// Typing a fingering into the fret fields and the chords it names.
#include "mainwindow_test.h"

class IdentifyTest : public MainWindowTest {
    Q_OBJECT
  private slots:

    void identifyByTyping() {
        write("A.apl", aplFile({"*m7", "01 02 02 03 00 99", "*"}));
        write("C.apl", aplFile({"*6", "01 02 02 03 00 99", "*мажор", "03 02 00 00 00 03", "*"}));
        write("B.apl", aplFile({"*мажор", "01 02 02 03 00 99", "*"}));  // skipped in Europe mode
        start();
        f_->Edit1->setFocus();
        type("01");
        QCOMPARE(QApplication::focusWidget(), f_->Edit2);
        type("02020300");
        QCOMPARE(QApplication::focusWidget(), f_->Edit6);
        type("9");
        QVERIFY(f_->Edit7->text().isEmpty());
        type("9");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Am7  C6  "));
        QCOMPARE(QApplication::focusWidget(), f_->Edit1);
        QCOMPARE(f_->Edit1->selectedText(), QStringLiteral("01"));

        // The first key in Edit1 starts afresh; a major chord is named by its root.
        type("0");
        QVERIFY(f_->Edit2->text().isEmpty() && f_->Edit6->text().isEmpty());
        QVERIFY(f_->Edit7->text().isEmpty());
        type("30200000003");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("C  "));

        // A miss, then Edit6 alone refilled: a second miss leaves the message,
        // a match is appended to it.
        f_->Edit1->setFocus();
        type("777777777777");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Аккорд не определен"));
        f_->Edit6->setText("98");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Аккорд не определен"));
        f_->Edit1->setFocus();
        type("010202030088");
        f_->Edit6->setText("99");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Аккорд не определенAm7  C6  "));

        // In USA mode "B.apl" is read and "H.apl" skipped.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        f_->Edit1->setFocus();
        type("010202030099");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Am7  B  C6  "));
        QCOMPARE(boxes_.size(), 0);
    }

    void shippedLibraryNamesAShapeWithADampedString() {
        // Over the shipped fingering files: the A6 with the index across fret 5
        // and string 4 damped by the finger on string 5.
        const QDir library(QStringLiteral(LADORIS_LIBRARY_DIR));
        const QStringList files = library.entryList({QStringLiteral("*.apl")}, QDir::Files);
        QCOMPARE(files.size(), 13);
        for (const QString& name : files) {
            QVERIFY(QFile::copy(library.filePath(name), name));
        }
        start();
        f_->Edit1->setFocus();
        type("050706990705");
        QVERIFY2(("  " + f_->Edit7->text()).contains(QStringLiteral("  A6  ")),
                 qPrintable(f_->Edit7->text()));
        QCOMPARE(boxes_.size(), 0);
    }

    void floodOfMatchesFillsTheResultAndStops() {
        // A stray file whose every line matches: the result field fills up to its
        // limit and the scan still ends promptly.
        QByteArray flood = "*" + QByteArray(2000, 'x') + "\r\n";
        for (int i = 0; i < 200000; ++i) {
            flood += "0\r\n";
        }
        write("Z.apl", flood);
        start();
        f_->Edit1->setFocus();
        type("010202030099");
        QCOMPARE(f_->Edit7->text().size(), f_->Edit7->maxLength());
        QVERIFY(f_->Edit7->text().startsWith(QStringLiteral("Z") + QString(2000, u'x')));
        QCOMPARE(boxes_.size(), 0);
    }

    void scanErrorKeepsTheNamesFoundBefore() {
        write("A.apl", aplFile({"*m7", "01 02 02 03 00 99", "*"}));
        write("C.apl", QByteArray(70000, '0'));
        start();
        f_->Edit1->setFocus();
        type("010202030099");
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].text, QStringLiteral("Line too long in C.apl."));
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Am7  "));
    }

    void typingIntoTheResultChangesNothing() {
        start();
        f_->Edit7->setFocus();
        type("12");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), f_->Edit7);
        QVERIFY(f_->Edit1->text().isEmpty());
    }
};

QTEST_MAIN(IdentifyTest)
#include "identify_test.moc"
