// Top-level windows and hints: centred at the first showing on any screen, closing, their role, the
// hints' timing.
#include "widgets_fixture.h"

class FormTests : public QObject {
    Q_OBJECT
  private slots:
    void formCentringAndClosing();
    void formRoleForScreenReaders();
    void hintTiming();
};

void FormTests::formCentringAndClosing() {
    const QRect screen(0, 0, 1024, 768);
    QCOMPARE(Form::centredPosition(screen, QSize(600, 371)), QPoint(212, 198));
    QCOMPARE(Form::centredPosition(screen, QSize(601, 372)), QPoint(211, 198));
    QCOMPARE(Form::centredPosition(screen, QSize(2000, 900)), QPoint(0, 0));
    QCOMPARE(Form::centredPosition(QRect(1920, 0, 1280, 1024), QSize(80, 24)), QPoint(2520, 500));
    // Degenerate screens (a scale factor of 0, a broken output) place the window
    // at the screen's corner, never by an overflow.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    QCOMPARE(Form::centredPosition(QRect(0, 0, 0, 0), QSize(600, 371)), QPoint(0, 0));
    QCOMPARE(Form::centredPosition(QRect(10, 20, -500, -300), QSize(600, 371)), QPoint(10, 20));
    QCOMPARE(Form::centredPosition(QRect(QPoint(kMin, kMin), QPoint(kMax, kMax)), QSize(600, 371)),
             QPoint(-300, -186));
    QCOMPARE(Form::centredPosition(QRect(QPoint(kMax, kMax), QPoint(kMin, kMin)), QSize(kMax, 1)),
             QPoint(kMax, kMax));
    QCOMPARE(Form::centredPosition(QRect(QPoint(kMax - 10, 0), QPoint(kMax, 100)), QSize(-kMax, 1)),
             QPoint(kMax, 50));

    Form main(true);
    main.setClientSize(586, 339);
    QCOMPARE(main.size(), QSize(586, 339));
    QVERIFY(!(main.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(main.windowFlags() & Qt::WindowMinimizeButtonHint);
    Form tool(false);
    tool.setClientSize(147, 84);
    QVERIFY(!(tool.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!tool.testAttribute(Qt::WA_QuitOnClose));

    // Centred at the first showing only.
    tool.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    const QRect avail = tool.screen()->geometry();
    QCOMPARE(tool.frameGeometry().topLeft(),
             Form::centredPosition(avail, tool.frameGeometry().size()));
    tool.move(5, 7);
    tool.close();
    QVERIFY(!tool.isVisible());
    tool.showForm();
    QCOMPARE(tool.pos(), QPoint(5, 7));
    tool.showForm();  // already shown: stays one window, still shown
    QVERIFY(tool.isVisible());

    // Minimizing the main window takes the shown windows with it, and
    // restoring it brings them back; a hidden one stays hidden.
    Form about(false);
    main.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.setWindowState(Qt::WindowMinimized);
    QVERIFY(!tool.isVisible());
    main.setWindowState(Qt::WindowNoState);
    QVERIFY(tool.isVisible());
    QVERIFY(!about.isVisible());

    // A window destroyed while the main window is minimized is skipped on
    // restoring, even when a new window takes its place in memory.
    auto* gone = new Form(false);
    gone->showForm();
    main.setWindowState(Qt::WindowMinimized);
    QVERIFY(!gone->isVisible());
    delete gone;
    const std::unique_ptr<Form> fresh = std::make_unique<Form>(false);
    main.setWindowState(Qt::WindowNoState);
    QVERIFY(tool.isVisible());
    QVERIFY(!fresh->isVisible());
}

// A screen reader hears a window: the main window is a frame, the others
// dialogs (as a plain widget they would say "filler").
void FormTests::formRoleForScreenReaders() {
    Form main(true);
    main.setWindowTitle("Ладорис");
    Form other(false);
    QAccessibleInterface* mainWindow = QAccessible::queryAccessibleInterface(&main);
    QCOMPARE(mainWindow->role(), QAccessible::Window);
    QCOMPARE(mainWindow->text(QAccessible::Name), QStringLiteral("Ладорис"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&other)->role(), QAccessible::Dialog);
    QWidget plain;
    QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Client);
}

void FormTests::hintTiming() {
    installHintTiming(*qApp);
    // Shown after half a second of rest, hidden after two and a half.
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

    QWidget w;
    w.resize(200, 100);
    auto* button = new PushButton("ЕВРОПА", &w);
    button->setToolTip("line one\r\nline two");
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QElapsedTimer shown;
    shown.start();
    QApplication::sendEvent(button, &help);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("line one\nline two"));
    // It stays for its time (a coarse timer may end up to 5 % early) and goes
    // after it.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2500 + 2000);
    QVERIFY(shown.elapsed() >= 2500 * 94 / 100);

    // Leaving the control hides it at once.
    QApplication::sendEvent(button, &help);
    QVERIFY(QToolTip::isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1000);

    // A control without a hint shows none.
    auto* plain = new PushButton("plain", &w);
    plain->move(0, 50);
    QHelpEvent none(QEvent::ToolTip, QPoint(5, 5), plain->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(plain, &none);
    QVERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(FormTests)
#include "form_test.moc"
