// The error box: its title and text, and the guard every handler runs through.
#include "widgets_fixture.h"

// Each slot runs against the widgets fixture; the data slots feed their twin slots row by row
// through QFETCH.
class ErrorBoxTests : public QObject {
    Q_OBJECT
  private slots:
    void errorBoxTitleRule_data();
    void errorBoxTitleRule();
    void errorBoxText_data();
    void errorBoxText();
    void guardedShowsOneBoxAndGoesOn();
    void realErrorBox();
};

// The rows expect the title to be the last path component cut at its first full stop, with its
// first character kept as it is and the rest lower-cased. For example, "C:/Progs/LADORIS.EXE"
// gives "LADORIS" and then "Ladoris", "/x/My.Prog.v2" gives "My", and "aBC" gives "abc". A bare
// name with no directory is used whole.
void ErrorBoxTests::errorBoxTitleRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/ladoris"
                           << "ladoris";
    QTest::newRow("upper case, extension") << "C:/Progs/LADORIS.EXE"
                                           << "Ladoris";
    QTest::newRow("first full stop") << "/x/My.Prog.v2"
                                     << "My";
    QTest::newRow("Cyrillic") << "/opt/ЛАДОРИС"
                              << "Ладорис";
    QTest::newRow("no directory") << "aBC"
                                  << "abc";
}

// Compares titleFromProgramPath with each row's expected title.
void ErrorBoxTests::errorBoxTitleRule() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(titleFromProgramPath(path), title);
}

// The rows expect these endings to be kept as they are: a full stop, "!", ")", "," or a trailing
// blank. A message ending in a letter, a Cyrillic letter or "/" gets a full stop added, and an
// empty message stays empty rather than becoming ".".
void ErrorBoxTests::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "abc"
                            << "abc.";
    QTest::newRow("full stop") << "abc."
                               << "abc.";
    QTest::newRow("exclamation") << "abc!"
                                 << "abc!";
    QTest::newRow("parenthesis") << "abc)"
                                 << "abc)";
    QTest::newRow("comma") << "abc,"
                           << "abc,";
    QTest::newRow("blank") << "abc "
                           << "abc ";
    QTest::newRow("slash (above the full stop)") << "a/"
                                                 << "a/.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("Cyrillic") << "Ошибка"
                              << "Ошибка.";
    QTest::newRow("file name") << "Cannot open file textura.bmp"
                               << "Cannot open file textura.bmp.";
}

void ErrorBoxTests::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    // The function is called with its namespace here, since a free errorBoxText would be ambiguous
    // with the slot of the same name.
    QCOMPARE(ladoris::errorBoxText(message), text);
}

void ErrorBoxTests::guardedShowsOneBoxAndGoesOn() {
    // The catcher is created before any guarded call so that each box's text and title land in its
    // lists instead of being shown.
    BoxCatcher boxes;
    // The title is computed from the running program, this test.
    QCOMPARE(applicationTitle(), QStringLiteral("widgets_errorbox_tests"));

    int steps = 0;
    // The second increment after the throw must never run, so the count tells whether the guard
    // stopped the handler at the failure.
    guarded([&] {
        ++steps;
        throw Error("Bitmap image is not valid");
        ++steps;
    });
    // A standard exception's message is used like the program's own Error, with a full stop added.
    guarded([&] { throw std::runtime_error("Ошибка"); });
    // A thrown int, not an exception class, still gives exactly one box, whose text is
    // unknownFailureMessage passed through errorBoxText.
    guarded([&] { throw 42; });
    guarded([&] { ++steps; });
    // One step comes from the first handler before its throw and one from the last handler, which
    // does not fail: 1 + 1 = 2.
    QCOMPARE(steps, 2);
    QCOMPARE(boxes.texts, (QStringList{"Bitmap image is not valid.", "Ошибка.",
                                       ladoris::errorBoxText(unknownFailureMessage())}));
    // Three failures give three boxes, each titled with the running program's title.
    QCOMPARE(boxes.titles, QStringList(3, applicationTitle()));

    // A handler connected through the guard: the failure ends the handler, the
    // next click runs it again.
    PushButton button("x");
    int clicks = 0;
    // A handler connected this way throws on every click, yet the button keeps delivering clicks
    // to it.
    connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        ++clicks;
        throw Error("Stream read error");
    });
    button.click();
    button.click();
    QCOMPARE(clicks, 2);
    // The three boxes from the guarded calls above plus one per click: 3 + 2 = 5.
    QCOMPARE(boxes.texts.size(), 5);
    QCOMPARE(boxes.texts.last(), QStringLiteral("Stream read error."));

    // A window's handler, with the signal's argument or without; a failure in
    // one ends only that one.
    struct Window : QObject {
        QStringList seen;
        int changes = 0;
        void EditChange(const QString& text) {
            seen << text;
            if (text == "bad") {
                throw Error("Bitmap image is not valid");
            }
        }
        void EditChangeNoText() { ++changes; }
    } window;
    LineEdit edit;
    // Both member functions are connected to the same signal, one taking the signal's QString and
    // one taking nothing.
    connectGuarded(&edit, &QLineEdit::textChanged, &window, &Window::EditChange);
    connectGuarded(&edit, &QLineEdit::textChanged, &window, &Window::EditChangeNoText);
    edit.setText("bad");
    edit.setText("01");
    QCOMPARE(window.seen, (QStringList{"bad", "01"}));
    // The handler without text runs for both changes even though the other handler threw on "bad",
    // so one handler's failure does not stop its neighbour.
    QCOMPARE(window.changes, 2);
    // Only "bad" threw, so one more box is added: 5 + 1 = 6.
    QCOMPARE(boxes.texts.size(), 6);
    QCOMPARE(boxes.texts.last(), QStringLiteral("Bitmap image is not valid."));
}

void ErrorBoxTests::realErrorBox() {
    QString seenTitle, seenText;
    bool critical = false, okOnly = false, modal = false;
    // The zero-delay timer fires inside the event loop that the modal box runs, so it sees the box
    // while showErrorBox is still blocked. Clicking Ok is what lets showErrorBox return; without
    // the click the test would wait forever.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->objectName(), QStringLiteral("ErrorBox"));
        seenTitle = box->windowTitle();
        seenText = box->text();
        critical = box->icon() == QMessageBox::Critical;
        okOnly = box->standardButtons() == QMessageBox::Ok;
        modal = box->windowModality() == Qt::ApplicationModal;
        // The button is clicked last, after every property has been read, because the box closes
        // as soon as it is clicked.
        box->button(QMessageBox::Ok)->click();
    });
    // A real box is shown here, with no catcher installed, so the timer above must inspect and
    // close it.
    showErrorBox(QStringLiteral("Cannot open file textura.bmp"));
    QCOMPARE(seenTitle, applicationTitle());
    QCOMPARE(seenText, QStringLiteral("Cannot open file textura.bmp."));
    QVERIFY(critical);
    QVERIFY(okOnly);
    QVERIFY(modal);
}

QTEST_MAIN(ErrorBoxTests)
#include "errorbox_test.moc"
