// The about and tuner windows, shown from the main window.
#include "mainwindow_test.h"

// Both slots call start() before touching any window, and the about and tuner windows are reached
// through the globals Form3 and Form2.
class WindowsTest : public MainWindowTest {
    Q_OBJECT
  private slots:

    void aboutWindow() {
        start();
        TForm3* about = Form3;
        QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(about->size(), QSize(457, 184));
        QCOMPARE(about->Image1->geometry(), QRect(0, 0, 457, 185));
        QCOMPARE(about->Image1->image().size(), QSize(460, 185));
        QCOMPARE(about->BitBtn1->geometry(), QRect(360, 152, 83, 25));
        QCOMPARE(about->BitBtn1->text(), QStringLiteral("&Закрыть"));
        QCOMPARE(about->Label1->text(), QStringLiteral("Ладорис"));
        QCOMPARE(about->Label1->pos(), QPoint(16, 8));
        QCOMPARE(about->Label2->text(), QStringLiteral("Версия 2.0"));
        QCOMPARE(about->Label2->pos(), QPoint(16, 40));
        QCOMPARE(about->Label3->pos(), QPoint(8, 160));
        QCOMPARE(about->Label1->font().pixelSize(), 16);
        QCOMPARE(about->Label3->font().pixelSize(), 13);
        // In Qt the order of children() is the stacking order, so an earlier sibling is painted
        // under a later one: the image lies beneath the labels, and Label3 comes before the close
        // button.
        const QObjectList order = about->children();
        QVERIFY(order.indexOf(about->Image1) < order.indexOf(about->Label1));
        QVERIFY(order.indexOf(about->Label3) < order.indexOf(about->BitBtn1));
        QVERIFY(about->isHidden());

        QTest::mouseClick(f_->BitBtn6, Qt::LeftButton);
        QVERIFY(about->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Showing the about window gives keyboard focus to its close button.
        QCOMPARE(QApplication::focusWidget(), about->BitBtn1);
        // The titles are sized to their texts once shown.
        QVERIFY(qAbs(about->Label3->width() - 245) <= 15);
        QCOMPARE(about->Label1->size(), about->Label1->sizeHint());
        about->move(about->pos() + QPoint(7, 5));
        const QPoint where = about->pos();
        // Alt+з is the accelerator that the ampersand in "&Закрыть" gives the close button.
        altKey(about, u'з');
        QTRY_VERIFY(about->isHidden());
        // The second click, made while the window is already shown, must neither hide it nor move
        // it, so the position from before hiding is kept.
        QTest::mouseClick(f_->BitBtn6, Qt::LeftButton);
        QTest::mouseClick(f_->BitBtn6, Qt::LeftButton);
        QVERIFY(about->isVisible());
        QCOMPARE(about->pos(), where);
        QTest::mouseClick(about->BitBtn1, Qt::LeftButton);
        QVERIFY(about->isHidden());
        QVERIFY(f_->isVisible());
    }

    void tunerButtonShowsTheOneTunerWindow() {
        start();
        // The test builds the tuner window from its own settings and stores it in the global
        // before the button is clicked.
        Form2 = new TForm2(*settings_);
        QVERIFY(Form2->isHidden());
        QTest::mouseClick(f_->BitBtn5, Qt::LeftButton);
        QTest::mouseClick(f_->BitBtn5, Qt::LeftButton);
        QVERIFY(Form2->isVisible());
        // Counting top-level TForm2 widgets proves that two clicks reuse one window rather than
        // creating a second.
        int tuners = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            tuners += qobject_cast<TForm2*>(w) != nullptr;
        QCOMPARE(tuners, 1);

        // Minimizing the main window takes the shown windows with it.
        f_->setWindowState(Qt::WindowMinimized);
        QVERIFY(Form2->isHidden());
        f_->setWindowState(Qt::WindowNoState);
        QVERIFY(Form2->isVisible());
        QVERIFY(Form3->isHidden());

        Form2->close();
        QVERIFY(Form2->isHidden());
        // Reopening a closed tuner window must not emit closed; only the main window's BitBtn1
        // emits it, once.
        QSignalSpy closed(f_, &TForm1::closed);
        QTest::mouseClick(f_->BitBtn5, Qt::LeftButton);
        QVERIFY(Form2->isVisible());
        QCOMPARE(closed.count(), 0);
        QTest::mouseClick(f_->BitBtn1, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
