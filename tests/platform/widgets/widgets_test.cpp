#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/form.h"
#include "platform/widgets/hints.h"
#include "platform/widgets/images.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lineedit.h"
#include "platform/widgets/memo.h"
#include "platform/widgets/picturebox.h"

using namespace ladoris;

namespace {

// Collects what would have been shown in error boxes.
struct BoxCatcher {
    QStringList titles;
    QStringList texts;
    BoxCatcher() {
        setErrorBoxHandler([this](const QString& title, const QString& text) {
            titles << title;
            texts << text;
        });
    }
    ~BoxCatcher() { setErrorBoxHandler(nullptr); }
};

// Alt with a letter, as the keyboard sends it (QTest::keyClick knows ASCII only).
void altKey(QWidget* window, char16_t letter) {
    const QString text(QChar{letter});
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key(QChar(letter).toUpper().unicode()), text,
                        Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key(QChar(letter).toUpper().unicode()), text,
                        Qt::AltModifier);
}

ComboBox* makeCombo(QWidget* parent) {
    auto* combo = new ComboBox(parent);
    combo->addItems({"C", "C# (Db)", "D", "D# (Eb)", "E"});
    return combo;
}

}  // namespace

class PlatformWidgetTests : public QObject {
    Q_OBJECT
  private slots:
    void errorBoxTitleRule_data();
    void errorBoxTitleRule();
    void errorBoxText_data();
    void errorBoxText();
    void guardedShowsOneBoxAndGoesOn();
    void realErrorBox();

    void comboChangesOnlyFromTheUser();
    void comboOpenListStepping();
    void comboReplaceSelectedItemLeavesNoSelection();
    void comboForScreenReaders();

    void lineEditSelectsAllUnlessClicked();
    void glyphTransparencyAndDisabledImage();
    void mnemonicsWithCyrillicLetters();
    void enterClicksFocusedButton();
    void disabledButtonHandsTheFocusToItsPartner();
    void glyphStripOfMoreCells();
    void glyphGivenForLaterIsMadeOnceWhenNeeded_data();
    void glyphGivenForLaterIsMadeOnceWhenNeeded();
    void labelSizesToItsTextAndIsOpaque();
    void labelSizedHoweverItsTextIsSet();
    void labelSizedWhenShownWaitsWhileHidden();
    void pictureBoxDrawsUnscaledAndKeepsPictureOnFailure();
    void pictureBoxMakesLaterPictureOnceWhenNeeded();
    void memoLinesAreAList();
    void hiddenMemoShowsItsLinesWhenShown();
    void formCentringAndClosing();
    void formRoleForScreenReaders();
    void hintTiming();
};

void PlatformWidgetTests::errorBoxTitleRule_data() {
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

void PlatformWidgetTests::errorBoxTitleRule() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(titleFromProgramPath(path), title);
}

void PlatformWidgetTests::errorBoxText_data() {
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

void PlatformWidgetTests::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ladoris::errorBoxText(message), text);
}

void PlatformWidgetTests::guardedShowsOneBoxAndGoesOn() {
    BoxCatcher boxes;
    // The title is computed from the running program, this test.
    QCOMPARE(applicationTitle(), QStringLiteral("platform_widget_tests"));

    int steps = 0;
    guarded([&] {
        ++steps;
        throw Error("Bitmap image is not valid");
        ++steps;
    });
    guarded([&] { throw std::runtime_error("Ошибка"); });
    guarded([&] { throw 42; });
    guarded([&] { ++steps; });
    QCOMPARE(steps, 2);
    QCOMPARE(boxes.texts, (QStringList{"Bitmap image is not valid.", "Ошибка.",
                                       ladoris::errorBoxText(unknownFailureMessage())}));
    QCOMPARE(boxes.titles, QStringList(3, applicationTitle()));

    // A handler connected through the guard: the failure ends the handler, the
    // next click runs it again.
    PushButton button("x");
    int clicks = 0;
    connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        ++clicks;
        throw Error("Stream read error");
    });
    button.click();
    button.click();
    QCOMPARE(clicks, 2);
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
    connectGuarded(&edit, &QLineEdit::textChanged, &window, &Window::EditChange);
    connectGuarded(&edit, &QLineEdit::textChanged, &window, &Window::EditChangeNoText);
    edit.setText("bad");
    edit.setText("01");
    QCOMPARE(window.seen, (QStringList{"bad", "01"}));
    QCOMPARE(window.changes, 2);
    QCOMPARE(boxes.texts.size(), 6);
    QCOMPARE(boxes.texts.last(), QStringLiteral("Bitmap image is not valid."));
}

void PlatformWidgetTests::realErrorBox() {
    QString seenTitle, seenText;
    bool critical = false, okOnly = false, modal = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->objectName(), QStringLiteral("ErrorBox"));
        seenTitle = box->windowTitle();
        seenText = box->text();
        critical = box->icon() == QMessageBox::Critical;
        okOnly = box->standardButtons() == QMessageBox::Ok;
        modal = box->windowModality() == Qt::ApplicationModal;
        box->button(QMessageBox::Ok)->click();
    });
    showErrorBox(QStringLiteral("Cannot open file textura.bmp"));
    QCOMPARE(seenTitle, applicationTitle());
    QCOMPARE(seenText, QStringLiteral("Cannot open file textura.bmp."));
    QVERIFY(critical);
    QVERIFY(okOnly);
    QVERIFY(modal);
}

void PlatformWidgetTests::comboChangesOnlyFromTheUser() {
    QWidget w;
    ComboBox* combo = makeCombo(&w);
    QSignalSpy spy(combo, &ComboBox::changed);
    QCOMPARE(combo->itemIndex(), -1);
    QCOMPARE(combo->text(), QString());
    QCOMPARE(combo->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!combo->isEditable());

    // The program's changes raise nothing.
    combo->setItemIndex(2);
    combo->replaceItem(4, "F");
    QCOMPARE(spy.count(), 0);
    QCOMPARE(combo->text(), QStringLiteral("D"));

    // Keys on the closed list: each change is one event; no change, no event.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(combo->itemIndex(), 3);
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(spy.count(), 2);
    QTest::keyClick(combo, Qt::Key_Up);  // already at the top
    QCOMPARE(spy.count(), 2);
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(combo->itemIndex(), 4);
    QCOMPARE(spy.count(), 3);

    // From no selection, Down picks the first item.
    combo->setItemIndex(-1);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->itemIndex(), 0);
    QCOMPARE(spy.count(), 4);
}

void PlatformWidgetTests::comboOpenListStepping() {
    QWidget w;
    w.resize(200, 200);
    ComboBox* combo = makeCombo(&w);
    combo->setVisibleRowCount(3);
    combo->setRowHeight(13);
    QFont bold = combo->font();
    bold.setBold(true);
    combo->setFont(bold);  // before the open list is made
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    combo->setItemIndex(1);
    QSignalSpy spy(combo, &ComboBox::changed);

    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The list opens below the control, with the set number of rows.
    QVERIFY(view->window()->y() >= combo->mapToGlobal(QPoint(0, combo->height())).y() - 2);
    QCOMPARE(view->viewport()->height(), 3 * 13);
    QVERIFY(view->font().bold());
    // The pointer over the open list only highlights.
    QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(3, 0)).center());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(combo->itemIndex(), 1);

    // Each arrow key in the open list selects the highlighted row at once.
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(combo->itemIndex(), 2);
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(combo->itemIndex(), 3);
    QCOMPARE(spy.count(), 2);
    // Closing the list on the same row is no further change.
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(combo->text(), QStringLiteral("D# (Eb)"));

    // A mouse pick in the open list.
    combo->showPopup();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex top = view->indexAt(QPoint(2, 2));  // the first row shown
    QVERIFY(top.isValid() && top.row() != combo->itemIndex());
    const QPoint at = view->visualRect(top).center();
    QTest::mouseMove(view->viewport(), at);
    // Qt ignores a release that comes too soon after the list opened: the click
    // is made again until the list takes it.
    const auto clickUntilTaken = [&] {
        if (view->isVisible()) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
        return !view->isVisible();
    };
    QTRY_VERIFY(clickUntilTaken());
    QCOMPARE(combo->itemIndex(), top.row());
    QCOMPARE(spy.count(), 3);

    // Without a selection, the first Down in the open list picks the first item.
    combo->setItemIndex(-1);
    combo->showPopup();
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(combo->itemIndex(), 0);
    QCOMPARE(spy.count(), 4);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

void PlatformWidgetTests::comboReplaceSelectedItemLeavesNoSelection() {
    QWidget w;
    ComboBox* combo = makeCombo(&w);
    QSignalSpy spy(combo, &ComboBox::changed);
    combo->setItemIndex(4);
    combo->replaceItem(1, "A# (Bb)");  // not the selected one
    QCOMPARE(combo->itemIndex(), 4);
    combo->replaceItem(4, "H");
    QCOMPARE(combo->itemIndex(), -1);
    QCOMPARE(combo->text(), QString());
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(combo->itemText(4), QStringLiteral("H"));
    QCOMPARE(spy.count(), 0);
    // Picking the replaced item again is a change.
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(spy.count(), 1);
}

// A screen reader hears a list by its label, whatever is chosen, and reads the
// chosen item as the list's value and text; the open list is its child.
void PlatformWidgetTests::comboForScreenReaders() {
    QWidget w;
    ComboBox* combo = makeCombo(&w);
    auto* caption = new QLabel("Основной тон: ", &w);
    caption->setBuddy(combo);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QVERIFY(list->state().expandable && !list->state().expanded);
    QAccessibleTextInterface* text = list->textInterface();
    QVERIFY(text != nullptr);

    // Nothing chosen; then an item.
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Основной тон"));
    QCOMPARE(list->text(QAccessible::Value), QString());
    QCOMPARE(text->characterCount(), 0);
    combo->setItemIndex(1);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Основной тон"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("C# (Db)"));
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("C# (Db)"));
    // A name the window gives wins over the caption.
    combo->setAccessibleName("Тон");
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Тон"));

    // The open list, its parent the list itself, is opened and closed by the action.
    QCOMPARE(list->childCount(), 1);
    QAccessibleInterface* rows = list->child(0);
    QCOMPARE(rows->object(), combo->view());
    QCOMPARE(rows->parent(), list);
    QCOMPARE(list->indexOfChild(rows), 0);
    w.show();
    QVERIFY(list->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(combo->view()->isVisible());
    QVERIFY(list->state().expanded);
    list->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!combo->view()->isVisible());
}

void PlatformWidgetTests::lineEditSelectsAllUnlessClicked() {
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

void PlatformWidgetTests::glyphTransparencyAndDisabledImage() {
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

void PlatformWidgetTests::mnemonicsWithCyrillicLetters() {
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

void PlatformWidgetTests::enterClicksFocusedButton() {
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
void PlatformWidgetTests::disabledButtonHandsTheFocusToItsPartner() {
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
void PlatformWidgetTests::glyphStripOfMoreCells() {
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

void PlatformWidgetTests::glyphGivenForLaterIsMadeOnceWhenNeeded_data() {
    QTest::addColumn<QString>("need");
    for (const char* need : {"paint", "enabled glyph", "disabled glyph", "size"}) {
        QTest::newRow(need) << QString::fromLatin1(need);
    }
}

// A glyph given for later (the tuner's and the about window's) is made the
// first time it is needed, however that is, once, and comes out as the same
// image given at once; one that cannot be made leaves the button without it.
void PlatformWidgetTests::glyphGivenForLaterIsMadeOnceWhenNeeded() {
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

void PlatformWidgetTests::labelSizesToItsTextAndIsOpaque() {
    QWidget parent;
    parent.resize(300, 60);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    auto* label = new Label(&parent);
    label->move(10, 20);
    QCOMPARE(label->width(), 0);

    label->setText("Ре");
    const int shortWidth = label->width();
    QVERIFY(shortWidth > 0);
    QCOMPARE(label->height(), label->fontMetrics().height());
    label->setText("Аккорд не найден");
    QVERIFY(label->width() > shortWidth);
    QCOMPARE(label->pos(), QPoint(10, 20));

    QFont big = label->font();
    big.setPixelSize(30);
    big.setBold(true);
    const int before = label->width();
    label->setFont(big);
    QVERIFY(label->width() > before);
    QCOMPARE(label->height(), QFontMetrics(big).height());

    // Opaque: over a red picture the label's rectangle shows the parent's blue.
    auto* picture = new PictureBox(&parent);
    QImage red(300, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    picture->setImage(red);
    picture->resize(300, 60);
    label->raise();
    label->setText("..");
    const QImage shot = parent.grab().toImage();
    QCOMPARE(QColor(shot.pixel(label->x() + label->width() - 1, label->y())), QColor(0, 0, 255));
    QCOMPARE(QColor(shot.pixel(label->x() - 1, label->y())), QColor(Qt::red));

    label->setText("");
    QCOMPARE(label->width(), 0);
}

// A label that is sized when shown keeps its size while hidden and takes the
// size of its text as it is shown; once shown, it follows its text at once.
void PlatformWidgetTests::labelSizedWhenShownWaitsWhileHidden() {
    QWidget parent;
    parent.resize(300, 60);
    auto* label = new Label(&parent, Label::Sizing::WhenShown);
    label->setText("Аккорд");
    QCOMPARE(label->width(), 0);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() > 0);
    const int shortWidth = label->width();
    label->setText("Аккорд не найден");
    QVERIFY(label->width() > shortWidth);
    parent.hide();
    label->setText("Ре");
    QVERIFY(label->width() > shortWidth);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(label->size(), label->sizeHint());
}

// Text set through a QLabel pointer, a connection to QLabel::setText or the text
// property sizes the label as well.
void PlatformWidgetTests::labelSizedHoweverItsTextIsSet() {
    QWidget parent;
    parent.resize(300, 60);
    auto* label = new Label(&parent);
    QLabel* base = label;

    base->setText("Ре");  // parent not shown yet: sized when shown
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() > 0);

    base->setText("Аккорд не найден");
    QTRY_COMPARE(label->size(), label->sizeHint());
    const int longWidth = label->width();
    base->setText("");
    QTRY_COMPARE(label->width(), 0);
    QVERIFY(label->setProperty("text", QStringLiteral("Аккорд не найден")));
    QCOMPARE(label->width(), longWidth);  // at once
}

void PlatformWidgetTests::pictureBoxDrawsUnscaledAndKeepsPictureOnFailure() {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("ladoris_pic_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    // A 2 x 2 24-bit bitmap, bottom-up: bottom row green, top row red.
    std::string bmp("BM", 2);
    auto put = [&bmp](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) {
            bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    put(14 + 40 + 16, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(2, 4);
    put(2, 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) {
        put(0, 4);
    }
    for (uint32_t c : {0x00FF00u, 0x00FF00u}) {
        put(c, 3);
    }
    put(0, 2);
    for (uint32_t c : {0xFF0000u, 0xFF0000u}) {
        put(c, 3);
    }
    put(0, 2);
    std::ofstream(dir / "Textura.BMP", std::ios::binary) << bmp;
    std::ofstream(dir / "broken.bmp", std::ios::binary) << "BMxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";

    QWidget parent;
    parent.resize(10, 10);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    auto* box = new PictureBox(&parent);
    box->setGeometry(1, 1, 4, 1);  // smaller than the picture in height
    box->loadFromFile("textura.bmp");
    QVERIFY(box->hasPicture());
    QCOMPARE(box->image().size(), QSize(2, 2));

    const QImage shot = parent.grab().toImage();
    QCOMPARE(QColor(shot.pixel(1, 1)), QColor(Qt::red));  // top-left, unscaled
    QCOMPARE(QColor(shot.pixel(2, 1)), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(3, 1)), QColor(0, 0, 255));  // beyond the picture
    QCOMPARE(QColor(shot.pixel(1, 2)), QColor(0, 0, 255));  // clipped to the box

    auto failure = [box](const char* name) -> QString {
        try {
            box->loadFromFile(name);
        } catch (const Error& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    };
    QCOMPARE(failure("missing.bmp"), QStringLiteral("Cannot open file missing.bmp"));
    QCOMPARE(failure("broken.bmp"), QStringLiteral("Bitmap image is not valid"));
    QCOMPARE(box->image().size(), QSize(2, 2));  // the shown picture stays

    fs::current_path(old);
    fs::remove_all(dir);
}

// A picture given for later is made when first painted (or asked for), once;
// a picture set in the meantime replaces it unmade.
void PlatformWidgetTests::pictureBoxMakesLaterPictureOnceWhenNeeded() {
    QWidget parent;
    parent.resize(10, 10);
    auto* box = new PictureBox(&parent);
    box->setGeometry(0, 0, 4, 4);
    int made = 0;
    const auto make = [&made] {
        ++made;
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        return red;
    };
    box->setImageLater(make);
    QCOMPARE(made, 0);
    QCOMPARE(QColor(parent.grab().toImage().pixel(1, 1)), QColor(Qt::red));
    QCOMPARE(made, 1);
    parent.grab();
    QVERIFY(box->hasPicture());
    QCOMPARE(made, 1);

    box->setImageLater(make);
    box->clearPicture();
    QVERIFY(!box->hasPicture());
    QCOMPARE(made, 1);

    // A failure to make it, of any kind, does not leave the painting: the box
    // stays empty and the error box shows it once, after the painting.
    BoxCatcher boxes;
    int failed = 0;
    box->setImageLater([&failed]() -> QImage {
        ++failed;
        throw std::bad_alloc();
    });
    parent.grab();
    QCOMPARE(failed, 1);
    QVERIFY(boxes.texts.isEmpty());
    QTRY_COMPARE(boxes.texts, QStringList{"std::bad_alloc."});
    parent.grab();
    QCOMPARE(failed, 1);
    QVERIFY(!box->hasPicture());
    QCOMPARE(boxes.texts.size(), 1);
}

void PlatformWidgetTests::memoLinesAreAList() {
    Memo memo;
    memo.appendLine("01 02 02 03 00 99");
    memo.appendLine("a\nb");  // a lone LF does not split the line
    memo.appendLine("");
    QCOMPARE(memo.lineCount(), 3);
    QCOMPARE(memo.line(1), QStringLiteral("a\nb"));
    QCOMPARE(memo.line(3), QString());
    QCOMPARE(memo.line(-1), QString());
    memo.clearLines();
    QCOMPARE(memo.lineCount(), 0);
    QCOMPARE(memo.toPlainText(), QString());
    memo.setText("C E G");
    QCOMPARE(memo.lineCount(), 1);
    QCOMPARE(memo.toPlainText(), QStringLiteral("C E G"));
}

// A hidden memo keeps its lines without laying them out; they are what it
// shows once it is shown, and a shown memo takes each line at once.
void PlatformWidgetTests::hiddenMemoShowsItsLinesWhenShown() {
    QWidget window;
    auto* memo = new Memo(&window);
    memo->appendLine("a");
    memo->appendLine("b");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(memo->toPlainText(), QStringLiteral("a\nb"));
    memo->appendLine("c");
    QCOMPARE(memo->toPlainText(), QStringLiteral("a\nb\nc"));
    memo->hide();
    memo->clearLines();
    memo->appendLine("d");
    QCOMPARE(memo->lineCount(), 1);
    memo->show();
    QCOMPARE(memo->toPlainText(), QStringLiteral("d"));
}

void PlatformWidgetTests::formCentringAndClosing() {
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
void PlatformWidgetTests::formRoleForScreenReaders() {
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

void PlatformWidgetTests::hintTiming() {
    installHintTiming(*qApp);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), kHintShowDelayMs);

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
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), kHintHideDelayMs + 2000);
    QVERIFY(shown.elapsed() >= kHintHideDelayMs * 94 / 100);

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

QTEST_MAIN(PlatformWidgetTests)
#include "widgets_test.moc"
