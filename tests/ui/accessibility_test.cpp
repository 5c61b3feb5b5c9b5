// What a screen reader reads of the main window.
#include "mainwindow_test.h"

class AccessibilityTest : public MainWindowTest {
    Q_OBJECT
  private slots:

    // Every control of the three windows has a name; text labels speak their
    // text, and the hidden fingering list is never reached.
    void everyControlHasAnAccessibleName() {
        start();
        Form2 = new TForm2(*settings_);
        for (QWidget* window : {static_cast<QWidget*>(f_), static_cast<QWidget*>(Form2),
                                static_cast<QWidget*>(Form3)}) {
            QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            controls += f_->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* w : controls) {
                if (qobject_cast<ladoris::Label*>(w) != nullptr ||
                    qobject_cast<ShadowLabel*>(w) != nullptr || w == f_->Memo2)
                    continue;
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
        // The tuner's buttons show a glyph alone: their names say what they do,
        // their hint bubbles stay as the window has always had them.
        const struct {
            QWidget* button;
            QString name;
            QString hint;
        } kGlyphButtons[] = {
            {Form2->PlayBtn, QStringLiteral("Играть тон"), QStringLiteral("Игра")},
            {Form2->StopBtn, QStringLiteral("Остановить тон"), QStringLiteral("Стоп")},
            {Form2->CloseBtn, QStringLiteral("Закрыть тюнер"), QStringLiteral("Выход")},
        };
        for (const auto& b : kGlyphButtons) {
            QCOMPARE(b.button->accessibleName(), b.name);
            QCOMPARE(b.button->toolTip(), b.hint);
        }
        QCOMPARE(f_->Edit3->accessibleName(), QStringLiteral("Лад, струна 3"));

        // The two buttons whose caption is their state keep their name with it.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QVERIFY(f_->BitBtn4->accessibleName().endsWith(QStringLiteral("США")));
        QTest::mouseClick(f_->Button1, Qt::LeftButton);  // no ruler file: an error box
        QCOMPARE(f_->Button1->accessibleName(), kHideRuler);
    }

    void fretboardDescription() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "99 99 99 99 99 99",
                                "01 0x 00 00 00 00", "*m", "*"}));
        start();
        const auto description = [this] { return f_->ImageTexture->accessibleDescription(); };
        const QString none = QStringLiteral("аппликатура не показана");
        const QString allMuted = QStringLiteral(
            "струна 1 не играет, струна 2 не играет, струна 3 не играет, "
            "струна 4 не играет, струна 5 не играет, струна 6 не играет");
        QCOMPARE(description(), none);

        pick(f_->ComboBox1, 0);
        QCOMPARE(
            description(),
            QStringLiteral("аппликатура 1 из 3, позиция I: струна 1 открыта, струна 2 — 1 лад, "
                           "струна 3 "
                           "открыта, струна 4 — 2 лад, струна 5 — 3 лад, "
                           "струна 6 не играет"));
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(description(),
                 QStringLiteral("аппликатура 2 из 3, открытая позиция: ") + allMuted);
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(description(),
                 QStringLiteral("аппликатура 3 из 3: струна 1 — 1 лад, ошибка в аппликатуре"));
        QTest::mouseClick(f_->BitBtn2, Qt::LeftButton);
        QCOMPARE(description(),
                 QStringLiteral("аппликатура 2 из 3, открытая позиция: ") + allMuted);

        // A chord without fingerings; then the marks hidden directly.
        pick(f_->ComboBox2, 1);
        QCOMPARE(description(), none);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        pick(f_->ComboBox2, 0);
        QVERIFY(description().startsWith(
            QStringLiteral("аппликатура 1 из 3, позиция I: струна 1 открыта,")));
        f_->NoVisibleImage();
        QCOMPARE(description(), none);
    }

    // What a screen reader hears: the lists by their captions, the windows as
    // a frame and dialogs, the fingering shown and the chord found on the
    // control that has the focus, the note ruler in words.
    void screenReaderHearsWhatIsShown() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "99 99 99 99 99 99", "*"}));
        write("t_europa.bmp", bitmap(40, 20));
        write("t_usa.bmp", bitmap(50, 20));
        start();

        using Labelled = std::pair<QWidget*, QWidget*>;
        for (auto [list, label] :
             {Labelled{f_->ComboBox1, f_->Label1}, Labelled{f_->ComboBox2, f_->Label2}}) {
            const auto labels =
                QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels[0].first->object(), label);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(f_)->role(), QAccessible::Window);
        QCOMPARE(QAccessible::queryAccessibleInterface(Form3)->role(), QAccessible::Dialog);
        // Named by their captions once something is chosen; the choice is the value.
        pick(f_->ComboBox1, 0);
        QCOMPARE(spoken(f_->ComboBox1, QAccessible::Name), QStringLiteral("Основной тон"));
        QCOMPARE(spoken(f_->ComboBox1, QAccessible::Value), QStringLiteral("C"));
        QCOMPARE(spoken(f_->ComboBox2, QAccessible::Name), QStringLiteral("Вид аккорда"));
        QCOMPARE(spoken(f_->ComboBox2, QAccessible::Value), QStringLiteral("мажор"));
        Form2 = new TForm2(*settings_);
        QCOMPARE(spoken(Form2->ComboBoxNote, QAccessible::Name), QStringLiteral("Выбор струны"));

        // Next: the focused button tells the fingering now shown.
        f_->BitBtn3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f_->BitBtn3, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn2);
        QVERIFY(spoken(f_->BitBtn2, QAccessible::Description)
                    .startsWith(QStringLiteral(
                        "аппликатура 2 из 2, открытая позиция: струна 1 не играет, ")));
        QTest::keyClick(f_->BitBtn2, Qt::Key_Space);
        QVERIFY(
            spoken(f_->BitBtn3, QAccessible::Description)
                .startsWith(QStringLiteral("аппликатура 1 из 2, позиция I: струна 1 открыта, ")));

        // The note ruler, in the naming mode's letters, while it is shown.
        const QString secondString =
            QStringLiteral("струна 2: открытая %1, лады с 1 по 12: C C# D D# E F F# G G# A A# %1");
        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        QVERIFY(spoken(f_->Button1, QAccessible::Description).contains(secondString.arg('H')));
        QVERIFY(spoken(f_->ImageTexture, QAccessible::Description)
                    .contains(QStringLiteral("струна 1: открытая E, лады с 1 по 12: F F# G G# A A# "
                                             "H C C# D D# E. струна 2")));
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QVERIFY(spoken(f_->ImageTexture, QAccessible::Description).contains(secondString.arg('B')));
        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        QVERIFY(!spoken(f_->ImageTexture, QAccessible::Description)
                     .contains(QStringLiteral("линейка")));
        QCOMPARE(spoken(f_->Button1, QAccessible::Description), QString());
        QCOMPARE(boxes_.size(), 0);

        // A typed fingering: the field that takes the focus back tells the
        // result before its hint; the next fingering typed starts afresh.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);  // back to Europe
        const QString hint = QStringLiteral("01 02 02 03 00 99 (если струна не играет )");
        f_->Edit1->setFocus();
        type("000100020399");
        QCOMPARE(QApplication::focusWidget(), f_->Edit1);
        QCOMPARE(spoken(f_->Edit1, QAccessible::Description),
                 QStringLiteral("Найдено: C  . ") + hint);
        type("0");
        QCOMPARE(spoken(f_->Edit1, QAccessible::Description), hint);
        type("10202030099");
        QCOMPARE(spoken(f_->Edit1, QAccessible::Description),
                 QStringLiteral("Аккорд не определен. ") + hint);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
