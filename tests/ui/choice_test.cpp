// Choosing a chord in the lists, and the naming mode and note ruler buttons.
#include "mainwindow_test.h"

// Each case writes its fingering files with write() and aplFile() before start(), then drives the
// lists with pick(), keys and clicks; boxes_ is checked for how many message boxes were shown.
class ChoiceTest : public MainWindowTest {
    Q_OBJECT
  private slots:

    // The chord type is chosen before any root, so the root list falls back to C and the shapes
    // come from C.apl; Label5 stays empty because no root was picked by hand.
    void firstChoiceIsChordType() {
        write("C.apl", aplFile({"*мажор", "00 00 00 00 00 00", "*m", "03 01 01 01 03 99", "*"}));
        start();
        // The first step selects "мажор", and the root list takes "C".
        QTest::keyClick(f_->ComboBox2, Qt::Key_Down);
        QCOMPARE(f_->ComboBox1->text(), QStringLiteral("C"));
        QCOMPARE(f_->Memo1->text(), QStringLiteral("C -  мажорное трезвучие:  До,Ми,Соль (C,E,G)"));
        // Memo2 holds only the lines of the chosen type's block, from its "*" header up to the
        // next line starting with "*".
        QCOMPARE(memo2Lines(), QStringList{"00 00 00 00 00 00"});
        // Index 1 is the minor type, so Memo2 switches to the "*m" block of the same C.apl.
        pick(f_->ComboBox2, 1);
        QCOMPARE(f_->ComboBox1->text(), QStringLiteral("C"));
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("Cm -  минорное трезвучие:  До,Ре#,Соль (C,D#,G)"));
        QCOMPARE(memo2Lines(), QStringList{"03 01 01 01 03 99"});
        QCOMPARE(f_->Label5->text(), QString());
    }

    void firstChoiceIsRoot() {
        write("D.apl", aplFile({"*мажор", "99 99 00 02 03 02", "*"}));
        start();
        pick(f_->ComboBox1, 2);  // "C", "C# (Db)", "D"
        QCOMPARE(f_->ComboBox2->text(), QStringLiteral("мажор"));
        // Label5 names the root in the note names used by Memo1.
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ре"));
        QCOMPARE(f_->Memo1->text(), QStringLiteral("D -  мажорное трезвучие:  Ре,Фа#,Ля (D,F#,A)"));
        QCOMPARE(memo2Lines(), QStringList{"99 99 00 02 03 02"});
        // Label6 stays empty when the file exists and its block is closed by a "*" line.
        QVERIFY(f_->Label6->text().isEmpty());
        pick(f_->ComboBox1, 4);
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ми"));
        // The type list does not come from the file: index 13 is the minor seventh although D.apl
        // holds only "мажор", and the root E is kept.
        pick(f_->ComboBox2, 13);
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ми"));
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("Em7 -  малый минорный септаккорд:  Ми,Соль,Си,Ре (E,G,H,D)"));
    }

    // Lookup problems go to Label6 rather than to message boxes, which is why boxes_ ends empty.
    void lookupMessagesAreEmptiedByTheNextChoice() {
        write("C.apl", aplFile({"*мажор", "00 00 00 00 00 00", "*"}));
        write("D.apl",
              aplFile({"*мажор", "01 01 01 01 01 01", "02 02 02 02 02 02"}));  // no end line
        start();
        pick(f_->ComboBox1, 1);
        // C#.apl is never written, so Memo2 is left empty and both step buttons are disabled.
        QCOMPARE(f_->Label6->text(), QStringLiteral("Нет файла аппликатур C#.apl !"));
        QCOMPARE(f_->Memo2->lineCount(), 0);
        QVERIFY(!f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
        pick(f_->ComboBox1, 2);
        QCOMPARE(f_->Label6->text(), QStringLiteral("Добавь * в конец файла D.apl !"));
        QCOMPARE(f_->Memo2->lineCount(), 11);
        // The label has to be wide enough to show the long message.
        QVERIFY(f_->Label6->width() > 100);
        // Going back to C, whose file is complete, clears Label6 and refills Memo2.
        pick(f_->ComboBox1, 0);
        QCOMPARE(f_->Label6->text(), QString());
        QCOMPARE(memo2Lines(), QStringList{"00 00 00 00 00 00"});
        QCOMPARE(boxes_.size(), 0);
    }

    // The caption and the root list's last two entries follow the mode there
    // and back (the model's tests hold the table of both modes).
    void namingModeRoundTrip() {
        // No fingering file is written; only the mode button is exercised, twice, so the loop ends
        // in the starting mode.
        start();
        for (const char* caption : {"США", "ЕВРОПА"}) {
            QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
            QCOMPARE(f_->BitBtn4->text(), QString::fromUtf8(caption));
            QCOMPARE(f_->model().modeCaption(), std::string_view(caption));
            const auto items = f_->model().rootItems();
            QCOMPARE(f_->ComboBox1->itemText(10), QString::fromUtf8(items[10]));
            QCOMPARE(f_->ComboBox1->itemText(11), QString::fromUtf8(items[11]));
        }
        // Back in the starting mode, entry 11 reads "H" again.
        QCOMPARE(f_->ComboBox1->itemText(11), QStringLiteral("H"));
        // The ruler is hidden: no picture was loaded, so none was needed.
        QCOMPARE(boxes_.size(), 0);
        // With the ruler hidden, ImageTexture keeps its 30 by 20 picture, the same width that
        // noteRuler sees after hiding the ruler.
        QCOMPARE(f_->ImageTexture->image().size(), QSize(30, 20));
    }

    // E is the same entry in both modes, so the switch keeps index 4.
    void namingModeKeepsOrDropsTheRootSelection() {
        start();
        pick(f_->ComboBox1, 4);  // E
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("E -  мажорное трезвучие:  Ми,Соль#,Си (E,G#,H)"));
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QCOMPARE(f_->ComboBox1->itemIndex(), 4);
        // The switch does not rewrite Memo1: it still spells H until the next choice, which then
        // spells B.
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("E -  мажорное трезвучие:  Ми,Соль#,Си (E,G#,H)"));
        pick(f_->ComboBox2, 1);
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("Em -  минорное трезвучие:  Ми,Соль,Си (E,G,B)"));

        // Switching back while "A# (Bb)" is selected leaves the list without a
        // selection; the next chord type takes root C, and Label5 keeps its text.
        write("C.apl", aplFile({"*m", "03 01 01 01 03 99", "*"}));
        // Label5 is checked here so that its value can be compared after the switch drops the
        // root.
        pick(f_->ComboBox1, 10);
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ля#"));
        const QString before = f_->Memo1->text();
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QCOMPARE(f_->ComboBox1->itemIndex(), -1);
        QCOMPARE(f_->ComboBox1->currentText(), QString());
        QCOMPARE(f_->Memo1->text(), before);
        // Index 1 is still selected from the Em step, so 2 is picked first to make the choice of 1
        // a change.
        pick(f_->ComboBox2, 2);
        pick(f_->ComboBox2, 1);
        QCOMPARE(f_->ComboBox1->text(), QStringLiteral("C"));
        // These lines come from the C.apl written just above.
        QCOMPARE(memo2Lines(), QStringList{"03 01 01 01 03 99"});
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ля#"));
    }

    // In the starting mode entry 11 loads H.apl; after the switch the same entry reads B, looks
    // for B.apl, and reports that it is missing, while Memo1 still names the chord.
    void twelfthRootFileFollowsTheMode() {
        write("H.apl", aplFile({"*мажор", "99 02 04 04 04 02", "*"}));
        start();
        pick(f_->ComboBox1, 11);
        QCOMPARE(memo2Lines(), QStringList{"99 02 04 04 04 02"});
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        pick(f_->ComboBox1, 10);
        pick(f_->ComboBox1, 11);
        QCOMPARE(f_->ComboBox1->text(), QStringLiteral("B"));
        QCOMPARE(f_->Label6->text(), QStringLiteral("Нет файла аппликатур B.apl !"));
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("B -  мажорное трезвучие:  Си,Ре#,Фа# (B,D#,F#)"));
    }

    // The two bitmaps differ only in width: 40 means the European ruler is shown, 50 the USA
    // ruler, and 30 the picture with no ruler.
    void noteRuler() {
        write("T_Europa.bmp", bitmap(40, 10));
        write("t_usa.bmp", bitmap(50, 10));
        start();
        const auto shown = [this] { return f_->ImageTexture->image().width(); };

        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        QCOMPARE(f_->Button1->text(), kHideRuler);
        QCOMPARE(shown(), 40);
        // While the ruler is shown, a mode switch reloads the ruler for the new mode.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);  // the ruler follows the mode
        QCOMPARE(shown(), 50);
        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        QCOMPARE(f_->Button1->text(), kShowRuler);
        QCOMPARE(shown(), 30);
        QTest::mouseClick(f_->Button1, Qt::LeftButton);  // USA mode: "t_usa.bmp"
        QCOMPARE(shown(), 50);
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QCOMPARE(shown(), 40);
        QCOMPARE(boxes_.size(), 0);

        // A missing ruler: the box, the caption already changed, the picture kept;
        // the mode switch has done its other steps.
        QFile::remove("t_usa.bmp");
        // The switch to "США" fails only at loading the ruler: one box is shown, yet the caption
        // and note letter 11 already follow the new mode and the 40-wide picture stays.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].text, QStringLiteral("Cannot open file t_usa.bmp."));
        QCOMPARE(f_->BitBtn4->text(), QStringLiteral("США"));
        QCOMPARE(f_->model().NoteLetters[11], std::string("B"));
        QCOMPARE(shown(), 40);
        // The first click hides the ruler; the second tries to show t_usa.bmp again, which gives a
        // second box, the hide caption and the 30-wide picture.
        QTest::mouseClick(f_->Button1, Qt::LeftButton);  // back to the fretboard
        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        QCOMPARE(boxes_.size(), 2);
        QCOMPARE(f_->Button1->text(), kHideRuler);
        QCOMPARE(shown(), 30);
    }
};

QTEST_MAIN(ChoiceTest)
#include "choice_test.moc"
