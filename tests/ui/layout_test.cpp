// The main window as it is first shown: its layout, fonts, hints, tab order
// and mnemonics, and a fretboard picture that cannot be loaded.
#include "mainwindow_test.h"

// Checks the main window as it first appears, with every test starting it through start() after
// writing any fixture files it needs.
class LayoutTest : public MainWindowTest {
    Q_OBJECT
  private slots:

    void layoutTable() {
        start();
        QCOMPARE(f_->windowTitle(), QStringLiteral("Ладорис"));
        QCOMPARE(f_->size(), QSize(586, 339));
        QVERIFY(boxes_.isEmpty());

        // For auto-sized rows the size is checked loosely; a height of 0 marks an empty label that
        // must collapse to at most one pixel wide. A null text skips the text check, while an
        // empty string requires empty text.
        struct Row {
            const char* name;
            const char* parent;
            int left, top, width, height;  // width/height of labels: their text's size
            bool autoSized;
            const char* text;
        };
        const Row rows[] = {
            {"Label1", "Form1", 8, 38, 73, 13, true, "Основной тон:"},
            {"Label2", "Form1", 8, 79, 67, 13, true, "Вид аккорда:"},
            {"ImageTexture", "Form1", 0, 136, 585, 129, false, nullptr},
            {"Image1", "Form1", 63, 143, 20, 20, false, nullptr},
            {"Image6", "Form1", 63, 243, 20, 20, false, nullptr},
            {"Label3", "Form1", 55, 120, 11, 20, true, "1"},
            {"Label4", "Form1", 55, 260, 11, 20, true, "6"},
            {"ImageX1", "Form1", 565, 145, 16, 16, false, nullptr},
            {"ImageX6", "Form1", 565, 245, 16, 16, false, nullptr},
            {"Label5", "Form1", 88, 38, 0, 0, true, ""},
            {"Label6", "Form1", 192, 125, 0, 0, true, ""},
            {"ComboBox1", "Form1", 8, 54, 145, 21, false, ""},
            {"ComboBox2", "Form1", 8, 95, 145, 21, false, ""},
            {"Memo1", "Form1", 8, 280, 577, 17, false, nullptr},
            {"BitBtn1", "Form1", 505, 304, 72, 25, false, "&Выход"},
            {"BitBtn2", "Form1", 112, 304, 153, 25, false, "&Предыдущий"},
            {"BitBtn3", "Form1", 265, 304, 152, 25, false, "&Следующий    "},
            {"BitBtn4", "Form1", 10, 10, 141, 25, false, "ЕВРОПА"},
            {"Button1", "Form1", 424, 48, 153, 25, false, "Показать нотную линейку"},
            {"BitBtn5", "Form1", 424, 88, 153, 25, false, "Настроить гитару"},
            {"BitBtn6", "Form1", 424, 8, 153, 25, false, "О программе"},
            {"Memo2", "Form1", 184, 272, 177, 25, false, nullptr},
            {"Panel1", "Form1", 160, 8, 257, 105, false, nullptr},
            {"Label7", "Panel1", 9, 1, 0, 0, true, ""},
            {"Label8", "Panel1", 8, 32, 227, 13, true,
             "Струна:                     1      2      3      4      5      6"},
            {"Label9", "Panel1", 8, 55, 23, 13, true, "Лад:"},
            {"Label10", "Panel1", 8, 80, 48, 13, true, "Аккорды:"},
            {"Label11", "Panel1", 24, 8, 189, 13, true, "Определение аккорда по аппликатуе"},
            {"Edit1", "Panel1", 103, 48, 20, 21, false, ""},
            {"Edit4", "Panel1", 175, 48, 20, 21, false, ""},
            {"Edit6", "Panel1", 223, 48, 20, 21, false, ""},
            {"Edit7", "Panel1", 103, 75, 140, 21, false, ""},
        };
        for (const Row& r : rows) {
            auto* w = f_->findChild<QWidget*>(QString::fromLatin1(r.name));
            QVERIFY2(w != nullptr, r.name);
            QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(r.parent));
            QCOMPARE(w->pos(), QPoint(r.left, r.top));
            if (r.autoSized) {
                // Sized to the text in our font, which is near the original's.
                QVERIFY2(qAbs(w->width() - r.width) <= r.width / 4 + 2, r.name);
                QVERIFY2(r.height == 0 ? w->width() <= 1 : qAbs(w->height() - r.height) <= 6,
                         r.name);
            } else {
                QCOMPARE(w->size(), QSize(r.width, r.height));
            }
            if (r.text != nullptr) {
                QCOMPARE(textOf(w), QString::fromUtf8(r.text));
            }
        }

        // The marks and fret fields by string are the named controls.
        for (size_t k = 0; k < 6; ++k) {
            const QString n = QString::number(k + 1);
            // The arrays indexed by string k map to Image1..6, ImageX1..6 and Edit1..6; k is
            // size_t, hence the casts and k + 1 for names.
            QCOMPARE(f_->fingerMarks[k], fingers()[static_cast<int>(k)]);
            QCOMPARE(f_->fingerMarks[k]->objectName(), "Image" + n);
            QCOMPARE(f_->muteMarks[k], mutes()[static_cast<int>(k)]);
            QCOMPARE(f_->muteMarks[k]->objectName(), "ImageX" + n);
            QCOMPARE(f_->fretFields[k], f_->findChild<ladoris::LineEdit*>("Edit" + n));
        }
        QCOMPARE(f_->fretFields[0], f_->Edit1);
        QCOMPARE(f_->fretFields[5], f_->Edit6);

        // List items, nothing selected.
        QStringList roots, types;
        for (int i = 0; i < f_->ComboBox1->count(); ++i)
            roots << f_->ComboBox1->itemText(i);
        for (int i = 0; i < f_->ComboBox2->count(); ++i)
            types << f_->ComboBox2->itemText(i);
        QCOMPARE(roots.join('|'),
                 QStringLiteral("C|C# (Db)|D|D# (Eb)|E|F|F# (Gb)|G|G# (Ab)|A|A# (B)|H"));
        QCOMPARE(types.join('|'),
                 QStringLiteral(
                     "мажор|m|7|+5|m-5|6|m6|sus|sus7|maj7|7+5|7-5|m+7|m7|+7+5|m7-5|dim|9|-9"));
        // An index of -1 means no item is selected in either list.
        QCOMPARE(f_->ComboBox1->itemIndex(), -1);
        QCOMPARE(f_->ComboBox2->itemIndex(), -1);
        QCOMPARE(f_->ComboBox1->maxVisibleItems(), 12);
        QCOMPARE(f_->ComboBox2->maxVisibleItems(), 19);
        QCOMPARE(f_->ComboBox1->rowHeight(), 13);
        QCOMPARE(f_->ComboBox2->rowHeight(), 13);

        // Fonts and colours.
        for (QWidget* w : {static_cast<QWidget*>(f_->Label3), static_cast<QWidget*>(f_->Label4),
                           static_cast<QWidget*>(f_->Label6), static_cast<QWidget*>(f_->BitBtn4)}) {
            QCOMPARE(w->font().pixelSize(), 16);
            QVERIFY(w->font().bold());
        }
        for (QWidget* w : {static_cast<QWidget*>(f_->Label1), static_cast<QWidget*>(f_->Label8),
                           static_cast<QWidget*>(f_->Memo1), static_cast<QWidget*>(f_->Edit1)}) {
            QCOMPARE(w->font().pixelSize(), 11);
            QVERIFY(!w->font().bold());
        }
        QCOMPARE(f_->Label3->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f_->Label6->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f_->BitBtn4->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
        QCOMPARE(f_->Memo1->palette().color(QPalette::Text), QColor(0, 0, 0));

        // The pointing hand over the lists and buttons.
        for (QWidget* w :
             QList<QWidget*>{f_->ComboBox1, f_->ComboBox2, f_->BitBtn1, f_->BitBtn2, f_->BitBtn3,
                             f_->BitBtn4, f_->Button1, f_->BitBtn5, f_->BitBtn6}) {
            QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        }

        // Settings of the text fields and the strip.
        for (auto* e : {f_->Edit1, f_->Edit2, f_->Edit3, f_->Edit4, f_->Edit5, f_->Edit6}) {
            QCOMPARE(e->maxLength(), 2);
        }
        // The result field must hold long lists of chord names, unlike the 2-character fret
        // fields.
        QVERIFY(f_->Edit7->maxLength() > 1000);
        QVERIFY(f_->Memo1->isReadOnly());
        QVERIFY(!f_->Memo1->isHidden() && f_->Memo2->isHidden());

        // Pictures: marks and glyphs are there; the fretboard is loaded.
        QCOMPARE(f_->Image1->image().size(), QSize(18, 18));
        QCOMPARE(f_->ImageX1->image().size(), QSize(16, 16));
        QCOMPARE(f_->ImageTexture->image().size(), QSize(30, 20));
        QVERIFY(!f_->BitBtn1->enabledGlyph().isNull());
        QVERIFY(!f_->BitBtn2->disabledGlyph().isNull());
        QVERIFY(f_->BitBtn3->glyphRight() && !f_->BitBtn2->glyphRight());
        QVERIFY(!f_->windowIcon().isNull());

        // First state.
        for (auto* m : fingers() + mutes())
            QVERIFY(m->isHidden());
        QVERIFY(!f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
        QVERIFY(f_->Memo1->text().isEmpty() && f_->Memo2->lineCount() == 0);
        QVERIFY(f_->Label5->text().isEmpty() && f_->Label6->text().isEmpty());
        // Initial focus belongs to the root list.
        QCOMPARE(QApplication::focusWidget(), f_->ComboBox1);
    }

    void stackingFollowsTheTable() {
        start();
        // Labels and pictures on the window in table order, everything else above.
        const QList<QWidget*> below = {f_->Label1,  f_->Label2, f_->ImageTexture, f_->Image1,
                                       f_->Image6,  f_->Label3, f_->Label4,       f_->ImageX1,
                                       f_->ImageX6, f_->Label5, f_->Label6};
        const QList<QWidget*> above = {f_->ComboBox1, f_->ComboBox2, f_->Memo1,   f_->BitBtn1,
                                       f_->BitBtn2,   f_->BitBtn3,   f_->BitBtn4, f_->Button1,
                                       f_->BitBtn5,   f_->BitBtn6,   f_->Panel1};
        // children() lists siblings in stacking order, bottom first, because raising or lowering a
        // widget moves it to the end or start of this list.
        const QObjectList order = f_->children();
        for (int i = 1; i < below.size(); ++i) {
            QVERIFY2(order.indexOf(below[i - 1]) < order.indexOf(below[i]),
                     qPrintable(below[i]->objectName()));
        }
        for (QWidget* w : above) {
            // Every control in above must sit over the last label or picture in below.
            QVERIFY2(order.indexOf(w) > order.indexOf(below.last()), qPrintable(w->objectName()));
        }
        // The red "1" hides the fretboard picture under its rectangle.
        const QImage shot = f_->grab().toImage();
        const QRect r = f_->Label3->geometry();
        // A pixel inside Label3's rectangle matching the window background shows the label paints
        // its own background over the fretboard picture.
        QCOMPARE(shot.pixelColor(r.right() - 1, r.bottom() - 1),
                 f_->palette().color(QPalette::Window));
    }

    void hintsOnlyOnModeButtonAndFretFields() {
        start();
        const QString mode =
            QStringLiteral("ЕВРОПА : В-  си.бемоль, Н-си \r\nСША:         Вb-си.бемоль, В-си");
        const QString fret = QStringLiteral("01 02 02 03 00 99 (если струна не играет )");
        // Every child widget is checked, so any widget not named here must have an empty tooltip.
        for (QWidget* w : f_->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            QString expected;
            if (name == "BitBtn4")
                expected = mode;
            if (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}.contains(name)) {
                expected = fret;
            }
            QVERIFY2(w->toolTip() == expected, qPrintable(name));
        }
    }

    void tabOrder() {
        start();
        const QStringList forward = {"ComboBox1", "ComboBox2", "Memo1",   "BitBtn1",
                                     "BitBtn4",   "Button1",   "BitBtn5", "BitBtn6",
                                     "Edit1",     "Edit2",     "Edit3",   "Edit4",
                                     "Edit5",     "Edit6",     "Edit7",   "ComboBox1"};
        // The list starts with the current focus, then records 15 Tab presses; ending back on
        // ComboBox1 proves the order wraps around.
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < forward.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, forward);
        // Backtab from ComboBox1 goes back to Edit7, the last field in the order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f_->Edit7);

        // Enabled, the browser buttons join the order between Exit and the mode button.
        f_->BitBtn2->setEnabled(true);
        f_->BitBtn3->setEnabled(true);
        f_->BitBtn1->setFocus();
        QTest::keyClick(f_->BitBtn1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn2);
        QTest::keyClick(f_->BitBtn2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn3);
    }

    void mnemonicsAndNoDefaultButton() {
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00", "*"}));
        start();
        QSignalSpy closed(f_, &TForm1::closed);

        // Escape and Enter outside a button click nothing.
        QTest::keyClick(f_->ComboBox1, Qt::Key_Escape);
        QTest::keyClick(f_->Edit1, Qt::Key_Return);
        QCOMPARE(closed.count(), 0);

        // Alt+С and Alt+П do nothing while their buttons are disabled, and step
        // through the fingerings when enabled (a mnemonic click is animated).
        altKey(f_, u'с');
        QVERIFY(!f_->BitBtn3->isDown());  // not even the start of a click
        // Lets any queued click run before checking that the fingering index stayed at 0.
        QCoreApplication::processEvents();
        QCOMPARE(f_->model().FingeringIndex, 0);
        // Picking the first root loads the two fingerings from C.apl, which enables the next
        // button.
        pick(f_->ComboBox1, 0);
        altKey(f_, u'с');
        // QTRY waits because the mnemonic click is animated and finishes later.
        QTRY_COMPARE(f_->model().FingeringIndex, 1);
        altKey(f_, u'п');
        QTRY_COMPARE(f_->model().FingeringIndex, 0);
        // Back at the first fingering, the previous button turns disabled again while next stays
        // enabled.
        QTRY_VERIFY(!f_->BitBtn2->isEnabled());
        QVERIFY(f_->BitBtn3->isEnabled());

        // Alt+В closes the window, which ends the program.
        altKey(f_, u'в');
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!f_->isVisible());
    }

    void fretboardPictureFailures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QByteArray() << "Cannot open file textura.bmp.";
        QTest::newRow("no bitmap")
            << QByteArray("GIF89a, not a bitmap at all") << "Bitmap image is not valid.";
        // "BM" followed by two bytes, so reading stops partway through the header.
        QTest::newRow("cut in header") << QByteArray("BM\x10\x00", 4) << "Stream read error.";
    }

    void fretboardPictureFailures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Removes any bitmap, so the missing row really has none; the other rows write their own
        // bytes.
        QFile::remove("textura.bmp");
        if (!bytes.isEmpty())
            write("textura.bmp", bytes);
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "*"}));
        start();
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].title, QStringLiteral("ui_layout_tests"));  // this program's file name
        QCOMPARE(boxes_[0].text, text);
        // After the failure the picture control holds no image, while the window still starts.
        QVERIFY(!f_->ImageTexture->hasPicture());
        // The rest works as usual.
        pick(f_->ComboBox1, 0);
        // Picking a root still places the fingering marks, and no second message box appears.
        QCOMPARE(marks(), QStringLiteral("63 98 98 133 x X"));
        QCOMPARE(boxes_.size(), 1);
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
