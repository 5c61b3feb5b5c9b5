// Buttons and text fields: glyphs, mnemonics, Enter, the focus handed between partners, and a field
// that selects its text on entry.
#include "widgets_fixture.h"

class ButtonTests : public QObject {
    Q_OBJECT
  private slots:
    void lineEditSelectsAllUnlessClicked();
    void glyphTransparencyAndDisabledImage();
    void mnemonicsWithCyrillicLetters();
    void enterClicksFocusedButton();
    void disabledButtonHandsTheFocusToItsPartner();
    void glyphStripOfMoreCells();
    void glyphGivenForLaterIsMadeOnceWhenNeeded_data();
    void glyphGivenForLaterIsMadeOnceWhenNeeded();
};

void ButtonTests::lineEditSelectsAllUnlessClicked() {
    QWidget w;
    auto* first = new LineEdit(&w);
    auto* second = new LineEdit(&w);
    second->move(0, 40);
    first->setMaxLength(2);
    first->setText("12");
    second->setText("34");
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, second->height() / 2));
    QTRY_VERIFY(second->hasFocus());
    QVERIFY(!second->hasSelectedText());

    first->setFocus();  // from the program
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(first->selectedText(), QStringLiteral("12"));

    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(second->hasFocus());
    QCOMPARE(second->selectedText(), QStringLiteral("34"));

    QTest::keyClick(second, Qt::Key_Backtab);
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(first->selectedText(), QStringLiteral("12"));

    QTest::keyClicks(first, "987");
    QCOMPARE(first->text(), QStringLiteral("98"));
}

void ButtonTests::glyphTransparencyAndDisabledImage() {
    const QRgb olive = qRgb(128, 128, 0), red = qRgb(255, 0, 0), grey = qRgb(127, 127, 127);
    // Two 2 x 2 images side by side; the bottom-left pixel is olive.
    QImage two(4, 2, QImage::Format_RGB32);
    two.fill(olive);
    two.setPixel(0, 0, red);
    two.setPixel(3, 0, grey);
    two.setPixel(1, 1, olive);
    GlyphButton b("&Далее");
    b.setGlyph(two, 2);
    const QImage on = b.enabledGlyph(), off = b.disabledGlyph();
    QCOMPARE(on.size(), QSize(2, 2));
    QCOMPARE(on.pixel(0, 0), 0xFF000000u | red);
    QCOMPARE(qAlpha(on.pixel(1, 0)), 0);
    QCOMPARE(qAlpha(on.pixel(0, 1)), 0);
    QCOMPARE(off.pixel(1, 0), 0xFF000000u | grey);
    QCOMPARE(qAlpha(off.pixel(0, 0)), 0);

    // The transparent colour is the bottom-left one, whatever it is.
    QImage one(3, 3, QImage::Format_RGB32);
    one.fill(qRgb(192, 192, 192));
    one.setPixel(1, 1, qRgb(0, 0, 0));
    one.setPixel(2, 2, qRgb(0, 0, 128));
    b.setGlyph(one, 1);
    QCOMPARE(qAlpha(b.enabledGlyph().pixel(0, 2)), 0);
    QCOMPARE(qAlpha(b.enabledGlyph().pixel(2, 2)), 255);
    // One image: the disabled look is derived, the dark shape in the shadow
    // colour with a highlight below right, the rest transparent.
    const QImage derived = b.disabledGlyph();
    QCOMPARE(derived.pixel(1, 1), qRgb(128, 128, 128));
    QCOMPARE(derived.pixel(2, 2), qRgb(128, 128, 128));
    QCOMPARE(qAlpha(derived.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(derived.pixel(0, 2)), 0);
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
}

void ButtonTests::mnemonicsWithCyrillicLetters() {
    Form form(true);
    form.setClientSize(300, 100);
    auto* exit = new GlyphButton("&Выход", &form);
    auto* previous = new GlyphButton("&Предыдущий", &form);
    previous->move(0, 40);
    previous->setEnabled(false);
    QSignalSpy exitClicks(exit, &QPushButton::clicked);
    QSignalSpy previousClicks(previous, &QPushButton::clicked);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // A mnemonic click is animated: the button shows pressed for a moment.
    altKey(&form, u'в');
    QTRY_COMPARE(exitClicks.count(), 1);
    altKey(&form, u'п');  // disabled: nothing, not even the start of a click
    QVERIFY(!previous->isDown());
    QCoreApplication::processEvents();
    QCOMPARE(previousClicks.count(), 0);
    previous->setEnabled(true);
    altKey(&form, u'П');
    QTRY_COMPARE(previousClicks.count(), 1);
    QCOMPARE(exitClicks.count(), 1);
}

void ButtonTests::enterClicksFocusedButton() {
    Form form(true);
    auto* a = new PushButton("a", &form);
    auto* b = new PushButton("b", &form);
    b->move(0, 40);
    QSignalSpy aClicks(a, &QPushButton::clicked);
    QSignalSpy bClicks(b, &QPushButton::clicked);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QTest::keyClick(b, Qt::Key_Escape);
    QCOMPARE(aClicks.count(), 0);
    QCOMPARE(bClicks.count(), 1);
}

// However a focused button is disabled (through a QWidget pointer, setDisabled,
// its parent), the focus goes to its partner, or nowhere: never on down the tab
// order.
void ButtonTests::disabledButtonHandsTheFocusToItsPartner() {
    Form form(true);
    auto* box = new QWidget(&form);
    auto* a = new PushButton("a", box);
    auto* b = new PushButton("b", box);
    auto* lone = new PushButton("lone", &form);
    auto* after = new PushButton("after", &form);
    b->move(0, 30);
    lone->move(0, 60);
    after->move(0, 90);
    PushButton::makePartners(a, b);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    a->setFocus();
    static_cast<QWidget*>(a)->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), b);

    // The partner is still off: the focus waits for it, then goes there.
    b->setDisabled(true);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    a->setEnabled(true);
    QCOMPARE(QApplication::focusWidget(), a);

    // Something else took the focus meanwhile: it keeps it.
    a->setEnabled(false);
    after->setFocus();
    b->setEnabled(true);
    QCOMPARE(QApplication::focusWidget(), after);

    lone->setFocus();
    lone->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), nullptr);

    // Disabled with its parent: no focus either.
    a->setEnabled(true);
    a->setFocus();
    box->setEnabled(false);
    QVERIFY(QApplication::focusWidget() != after && QApplication::focusWidget() != b);
    QVERIFY(a->partner() == b && b->partner() == a);
}

// A strip of four cells (enabled, disabled, pressed, down): the first two are
// used, each a quarter of the strip.
void ButtonTests::glyphStripOfMoreCells() {
    QImage strip(16, 2, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    for (int x = 0; x < 16; ++x) {
        strip.setPixel(x, 0, colours[x / 4]);
        strip.setPixel(x, 1, qRgb(128, 128, 0));  // the transparent colour
    }
    GlyphButton b;
    b.setGlyph(strip, 4);
    QCOMPARE(b.enabledGlyph().size(), QSize(4, 2));
    QCOMPARE(b.disabledGlyph().size(), QSize(4, 2));
    QCOMPARE(b.enabledGlyph().pixel(3, 0), colours[0]);
    QCOMPARE(b.disabledGlyph().pixel(0, 0), colours[1]);
    QCOMPARE(qAlpha(b.disabledGlyph().pixel(0, 1)), 0);
}

void ButtonTests::glyphGivenForLaterIsMadeOnceWhenNeeded_data() {
    QTest::addColumn<QString>("need");
    for (const char* need : {"paint", "enabled glyph", "disabled glyph", "size"}) {
        QTest::newRow(need) << QString::fromLatin1(need);
    }
}

// A glyph given for later (the tuner's and the about window's) is made the
// first time it is needed, however that is, once, and comes out as the same
// image given at once; one that cannot be made leaves the button without it.
void ButtonTests::glyphGivenForLaterIsMadeOnceWhenNeeded() {
    QFETCH(QString, need);
    QImage strip(4, 2, QImage::Format_RGB32);
    strip.fill(qRgb(128, 128, 0));
    strip.setPixel(0, 0, qRgb(255, 0, 0));
    strip.setPixel(3, 0, qRgb(0, 0, 255));
    GlyphButton now("Игра");
    now.setGlyph(strip, 2);

    QWidget parent;
    parent.resize(60, 30);
    auto* later = new GlyphButton("Игра", &parent);
    later->setGeometry(0, 0, 60, 30);
    int made = 0;
    later->setGlyphLater(
        [&made, strip] {
            ++made;
            return strip;
        },
        2);
    QCOMPARE(made, 0);
    const auto needIt = [&] {
        if (need == "paint") {
            parent.grab();
        } else if (need == "enabled glyph") {
            later->enabledGlyph();
        } else if (need == "disabled glyph") {
            later->disabledGlyph();
        } else {
            later->sizeHint();
        }
    };
    needIt();
    QCOMPARE(made, 1);
    needIt();
    parent.grab();
    QCOMPARE(made, 1);
    QCOMPARE(later->enabledGlyph(), now.enabledGlyph());
    QCOMPARE(later->disabledGlyph(), now.disabledGlyph());
    QCOMPARE(later->sizeHint(), now.sizeHint());

    later->setGlyphLater([]() -> QImage { throw std::bad_alloc(); }, 2);
    needIt();
    QVERIFY(later->enabledGlyph().isNull() && later->disabledGlyph().isNull());
}

QTEST_MAIN(ButtonTests)
#include "buttons_test.moc"
