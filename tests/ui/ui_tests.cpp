// The main window and the about window, driven as the user drives them: keys on
// the lists, clicks on the buttons, typing into the fret fields. Every test runs
// in a fresh temporary working directory with its own small data files.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "fixtures.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lineedit.h"
#include "platform/widgets/memo.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/picturebox.h"
#include "theory/theory.h"
#include "tuner/form2.h"
#include "tuner/shadowlabel.h"
#include "ui/form1.h"
#include "ui/form3.h"

using fixtures::aplFile;
using fixtures::bitmap;
using fixtures::write;

namespace {

// One error box the program tried to show, recorded by the handler installed in init instead of a
// real dialog, so tests can count the boxes and compare their title and text.
struct Box {
    QString title;
    QString text;
};

// The two captions Button1 switches between; the ruler and accessibility tests compare its text
// and accessible name against them.
const QString kShowRuler = QStringLiteral("Показать нотную линейку");
const QString kHideRuler = QStringLiteral("Скрыть нотную линейку");

// Reads the generic "text" property, so labels, buttons, lists and fields can all be compared the
// same way; a widget without that property yields an empty string.
QString textOf(const QWidget* w) {
    return w->property("text").toString();
}

// What a screen reader reads of a control. (The change events that make it
// read again need a platform with accessibility; tests/app/accessibility checks
// them.)
QString spoken(QObject* object, QAccessible::Text what) {
    // Asks the accessibility interface Qt builds for the object for one text role, such as Name,
    // Value or Description, which is what the screen-reader tests compare.
    return QAccessible::queryAccessibleInterface(object)->text(what);
}

// Alt with a (Cyrillic) letter, as the keyboard sends it.
void altKey(QWidget* window, char16_t letter) {
    // The text carries the lower-case letter as typed, while the key code is the upper-case
    // letter's code point, as Qt reports letter keys; press and release both go to the window so
    // its mnemonic handling sees a whole keystroke.
    const QString text(QChar{letter});
    const auto key = Qt::Key(QChar(letter).toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, window, key, text, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, window, key, text, Qt::AltModifier);
}

}  // namespace

// Each private slot is one test; QtTest runs init before it and cleanup after it, so every test
// starts with new windows, a new working directory and an empty box list.
class UiTest : public QObject {
    Q_OBJECT

  private:
    // The per-test temporary directory, made current in init so that relative names like "C.apl"
    // and "textura.bmp" resolve inside it; reset in cleanup, which removes it.
    std::unique_ptr<QTemporaryDir> dir_;
    // The working directory before the test, restored in cleanup before the temporary directory is
    // removed.
    QString oldDir_;
    // Error boxes in the order they were raised; cleared in init, so each test counts only its own
    // boxes.
    QList<Box> boxes_;
    // The main window of the current test, also stored in the global Form1 so that the program's
    // own code reaches the same object.
    TForm1* f_ = nullptr;

    // Makes the windows as the program body does, runs the creation handler and
    // shows the main window, active.
    void start() {
        // Form1 must be set before the creation handler runs, because the lambda calls it through
        // the global; Form3 is made only after that handler has finished.
        Form1 = f_ = new TForm1;
        ladoris::guarded([] { Form1->FormCreate(); });
        Form3 = new TForm3;
        f_->show();
        f_->activateWindow();
        // The tests send keys and clicks that depend on focus and active-window state, so the main
        // window must really be active before any test step runs.
        QVERIFY(QTest::qWaitForWindowActive(f_));
    }

    // Steps through a list with the arrow keys, as a user does, to `index`.
    void pick(ladoris::ComboBox* list, int index) {
        // Each arrow key fires the list's own change handling, as a real user would; from no
        // selection (-1) the first Down picks item 0. The cap of 40 presses is more than the 19
        // items of the longer list, so the loop ends even when the list does not move, and the
        // comparison below then fails.
        for (int i = 0; i < 40 && list->itemIndex() != index; ++i) {
            QTest::keyClick(list, list->itemIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        QCOMPARE(list->itemIndex(), index);
    }

    // Types into whatever control has the focus, one key at a time.
    void type(const QString& text) {
        // The focus widget is read again for every character, because fret fields pass the focus
        // on by themselves: two digits in Edit1 move it to Edit2. Only digits are typed, so
        // toLatin1 gives each key's character.
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target != nullptr);
            QTest::keyClick(target, c.toLatin1());
        }
    }

    // The fingering lines the current chord has loaded into the hidden Memo2.
    QStringList memo2Lines() const { return f_->Memo2->lines(); }

    // Finger marks in string order 1 to 6, the same order marks() and the fingerMarks array use.
    QList<ladoris::PictureBox*> fingers() const {
        return {f_->Image1, f_->Image2, f_->Image3, f_->Image4, f_->Image5, f_->Image6};
    }
    // Mute marks in string order 1 to 6, parallel to fingers().
    QList<ladoris::PictureBox*> mutes() const {
        return {f_->ImageX1, f_->ImageX2, f_->ImageX3, f_->ImageX4, f_->ImageX5, f_->ImageX6};
    }

    // The marks as one text: for each string "x" (hidden), "X" (mute mark) or
    // the finger mark's left edge; e.g. "63 98 98 133 x X".
    QString marks() const {
        // The expected strings follow x = 63 + 35 × (fret − 1): fret 1 gives 63, fret 3 gives 133,
        // fret 15 gives 553 and fret −1 gives −7. A fret of 00 hides both marks ("x") and 99 shows
        // only the mute mark ("X").
        QStringList out;
        for (int k = 0; k < 6; ++k) {
            if (!mutes()[k]->isHidden()) {
                // A state where both marks show gets its own token, which no expected string
                // contains, so any comparison fails on it.
                out << (fingers()[k]->isHidden() ? "X" : "X+finger");
            } else {
                out << (fingers()[k]->isHidden() ? QStringLiteral("x")
                                                 : QString::number(fingers()[k]->x()));
            }
        }
        return out.join(' ');
    }

  private slots:
    // Runs before every test: a fresh empty directory becomes the current one, and error boxes are
    // captured into boxes_ instead of being shown.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
        boxes_.clear();
        ladoris::setErrorBoxHandler([this](const QString& title, const QString& text) {
            boxes_.append({title, text});
        });
        // A valid 30×20 fretboard picture for every test; that width lets noteRuler tell the
        // fretboard (30) apart from the rulers (40 and 50). The picture-failure test removes or
        // replaces it.
        write("textura.bmp", bitmap(30, 20));
    }

    // Form2 exists only in the tests that create it; deleting a null pointer does nothing. Each
    // global is set back to null so the next test's start does not see a deleted window.
    void cleanup() {
        delete Form3;
        Form3 = nullptr;
        delete Form2;
        Form2 = nullptr;
        delete f_;
        Form1 = f_ = nullptr;
        // The handler is cleared before the windows of the next test exist, so a box raised
        // outside a test is not recorded into a stale list.
        ladoris::setErrorBoxHandler(nullptr);
        QDir::setCurrent(oldDir_);
        dir_.reset();
    }

    // ---- layout and first state ------------------------------------------------

    void layoutTable() {
        // Checks the window's size, each control's parent, position and size, list contents,
        // fonts, colours, cursors, field limits, pictures and the state right after start-up;
        // starting up with a valid fretboard picture raises no box.
        start();
        QCOMPARE(f_->windowTitle(), QStringLiteral("Ладорис"));
        QCOMPARE(f_->size(), QSize(586, 339));
        QVERIFY(boxes_.isEmpty());

        // One expected control; labels are sized to their text, so their width and height are
        // checked with a tolerance, while all other controls must match exactly.
        struct Row {
            const char* name;
            const char* parent;
            // A height of 0 marks a label expected to start empty, whose width must then be at
            // most one pixel.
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
                // Lists, buttons, pictures and fields have fixed sizes and must match exactly.
                QCOMPARE(w->size(), QSize(r.width, r.height));
            }
            // A null text skips the check (pictures, the memos and the panel); an empty string
            // requires the control to be empty.
            if (r.text != nullptr) {
                QCOMPARE(textOf(w), QString::fromUtf8(r.text));
            }
        }

        // The marks and fret fields by string are the named controls.
        for (size_t k = 0; k < 6; ++k) {
            const QString n = QString::number(k + 1);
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
        // The roots listed are the Europe mode's; namingModeRoundTrip shows items 10 and 11 change
        // with the mode.
        QCOMPARE(roots.join('|'),
                 QStringLiteral("C|C# (Db)|D|D# (Eb)|E|F|F# (Gb)|G|G# (Ab)|A|A# (B)|H"));
        QCOMPARE(types.join('|'),
                 QStringLiteral(
                     "мажор|m|7|+5|m-5|6|m6|sus|sus7|maj7|7+5|7-5|m+7|m7|+7+5|m7-5|dim|9|-9"));
        // Both lists start with no selection, so the first choice in either one fills in the other
        // (see the sequence tests).
        QCOMPARE(f_->ComboBox1->itemIndex(), -1);
        QCOMPARE(f_->ComboBox2->itemIndex(), -1);
        // maxVisibleItems equals each list's item count, 12 and 19, so the open list shows every
        // item without scrolling.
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
        // The string numbers "1" and "6" and Label6 are red, and the mode button's caption is
        // blue.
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
        // Edit7 collects every chord found, so its limit is large;
        // floodOfMatchesFillsTheResultAndStops fills it up to that limit.
        QVERIFY(f_->Edit7->maxLength() > 1000);
        QVERIFY(f_->Memo1->isReadOnly());
        QVERIFY(!f_->Memo1->isHidden() && f_->Memo2->isHidden());

        // Pictures: marks and glyphs are there; the fretboard is loaded.
        QCOMPARE(f_->Image1->image().size(), QSize(18, 18));
        QCOMPARE(f_->ImageX1->image().size(), QSize(16, 16));
        QCOMPARE(f_->ImageTexture->image().size(), QSize(30, 20));
        QVERIFY(!f_->BitBtn1->enabledGlyph().isNull());
        QVERIFY(!f_->BitBtn2->disabledGlyph().isNull());
        // Next draws its glyph on the right and Previous on the left.
        QVERIFY(f_->BitBtn3->glyphRight() && !f_->BitBtn2->glyphRight());
        QVERIFY(!f_->windowIcon().isNull());

        // First state.
        for (auto* m : fingers() + mutes())
            QVERIFY(m->isHidden());
        QVERIFY(!f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
        QVERIFY(f_->Memo1->text().isEmpty() && f_->Memo2->lineCount() == 0);
        QVERIFY(f_->Label5->text().isEmpty() && f_->Label6->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f_->ComboBox1);
    }

    void stackingFollowsTheTable() {
        // QWidget::children lists siblings in stacking order, later ones painted above earlier
        // ones, so the order in this list is the order in which they are drawn.
        start();
        // Labels and pictures on the window in table order, everything else above.
        const QList<QWidget*> below = {f_->Label1,  f_->Label2, f_->ImageTexture, f_->Image1,
                                       f_->Image6,  f_->Label3, f_->Label4,       f_->ImageX1,
                                       f_->ImageX6, f_->Label5, f_->Label6};
        const QList<QWidget*> above = {f_->ComboBox1, f_->ComboBox2, f_->Memo1,   f_->BitBtn1,
                                       f_->BitBtn2,   f_->BitBtn3,   f_->BitBtn4, f_->Button1,
                                       f_->BitBtn5,   f_->BitBtn6,   f_->Panel1};
        const QObjectList order = f_->children();
        // Each lower control must come strictly after the one before it in the list.
        for (int i = 1; i < below.size(); ++i) {
            QVERIFY2(order.indexOf(below[i - 1]) < order.indexOf(below[i]),
                     qPrintable(below[i]->objectName()));
        }
        // Every interactive control and the panel must come after Label6, the last of the lower
        // controls, so none of them is covered by a label or picture.
        for (QWidget* w : above) {
            QVERIFY2(order.indexOf(w) > order.indexOf(below.last()), qPrintable(w->objectName()));
        }
        // The red "1" hides the fretboard picture under its rectangle.
        const QImage shot = f_->grab().toImage();
        const QRect r = f_->Label3->geometry();
        QCOMPARE(shot.pixelColor(r.right() - 1, r.bottom() - 1),
                 f_->palette().color(QPalette::Window));
    }

    // Every descendant of the main window is checked, panel children included; all controls other
    // than the mode button and the six fret fields must have an empty tooltip.
    void hintsOnlyOnModeButtonAndFretFields() {
        start();
        // The mode hint has two lines joined by "\r\n", which must match exactly.
        const QString mode =
            QStringLiteral("ЕВРОПА : В-  си.бемоль, Н-си \r\nСША:         Вb-си.бемоль, В-си");
        const QString fret = QStringLiteral("01 02 02 03 00 99 (если струна не играет )");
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
        // The final ComboBox1 shows that tabbing wraps around; Previous and Next are missing
        // because they are still disabled.
        const QStringList forward = {"ComboBox1", "ComboBox2", "Memo1",   "BitBtn1",
                                     "BitBtn4",   "Button1",   "BitBtn5", "BitBtn6",
                                     "Edit1",     "Edit2",     "Edit3",   "Edit4",
                                     "Edit5",     "Edit6",     "Edit7",   "ComboBox1"};
        // The focus after start() is the first entry, so only the fifteen Tab presses that follow
        // are recorded.
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < forward.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, forward);
        // One Backtab from the wrapped-around ComboBox1 goes back to Edit7.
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
        // Two fingerings, so after choosing C, Next can be used once and Previous once.
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00", "*"}));
        start();
        // The spy counts closed signals; the window emits one when it closes, which ends the
        // program.
        QSignalSpy closed(f_, &TForm1::closed);

        // Escape and Enter outside a button click nothing.
        QTest::keyClick(f_->ComboBox1, Qt::Key_Escape);
        QTest::keyClick(f_->Edit1, Qt::Key_Return);
        QCOMPARE(closed.count(), 0);

        // Alt+С and Alt+П do nothing while their buttons are disabled, and step
        // through the fingerings when enabled (a mnemonic click is animated).
        altKey(f_, u'с');
        QVERIFY(!f_->BitBtn3->isDown());  // not even the start of a click
        // Any queued click would run here; the index staying at 0 proves the disabled button did
        // nothing.
        QCoreApplication::processEvents();
        QCOMPARE(f_->model().FingeringIndex, 0);
        // Choosing C loads both fingerings and enables Next.
        pick(f_->ComboBox1, 0);
        altKey(f_, u'с');
        // QTRY_COMPARE polls while the event loop runs, which waits out the animated mnemonic
        // click.
        QTRY_COMPARE(f_->model().FingeringIndex, 1);
        altKey(f_, u'п');
        QTRY_COMPARE(f_->model().FingeringIndex, 0);
        // Back at the first fingering Previous turns off again, while Next stays on because a
        // second fingering follows.
        QTRY_VERIFY(!f_->BitBtn2->isEnabled());
        QVERIFY(f_->BitBtn3->isEnabled());

        // Alt+В closes the window, which ends the program.
        altKey(f_, u'в');
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!f_->isVisible());
    }

    // ---- start-up failures -----------------------------------------------------

    void fretboardPictureFailures_data() {
        // Each row gives the picture's content, where an empty array means no file at all, and the
        // exact text of the one box expected.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QByteArray() << "Cannot open file textura.bmp.";
        QTest::newRow("no bitmap")
            << QByteArray("GIF89a, not a bitmap at all") << "Bitmap image is not valid.";
        // The length is passed explicitly because the literal holds a zero byte, where the
        // constructor from a plain string would stop.
        QTest::newRow("cut in header") << QByteArray("BM\x10\x00", 4) << "Stream read error.";
    }

    void fretboardPictureFailures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // init wrote a valid picture, which must go first; the "missing" row then writes nothing.
        QFile::remove("textura.bmp");
        if (!bytes.isEmpty())
            write("textura.bmp", bytes);
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "*"}));
        start();
        // Exactly one box, titled with the application's title, which must be non-empty.
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].title, ladoris::applicationTitle());
        QVERIFY(!boxes_[0].title.isEmpty());
        QCOMPARE(boxes_[0].text, text);
        // The failed picture leaves the fretboard empty, but the marks still land where they would
        // on a loaded one.
        QVERIFY(!f_->ImageTexture->hasPicture());
        // The rest works as usual.
        pick(f_->ComboBox1, 0);
        QCOMPARE(marks(), QStringLiteral("63 98 98 133 x X"));
        // The later choice raises no further box.
        QCOMPARE(boxes_.size(), 1);
    }

    // ---- root and chord-type sequences -----------------------------------------

    void firstChoiceIsChordType() {
        // Root C has a major block and an m block.
        write("C.apl", aplFile({"*мажор", "00 00 00 00 00 00", "*m", "03 01 01 01 03 99", "*"}));
        start();
        // The first step selects "мажор", and the root list takes "C".
        QTest::keyClick(f_->ComboBox2, Qt::Key_Down);
        QCOMPARE(f_->ComboBox1->text(), QStringLiteral("C"));
        QCOMPARE(f_->Memo1->text(), QStringLiteral("C -  мажорное трезвучие:  До,Ми,Соль (C,E,G)"));
        QCOMPARE(memo2Lines(), QStringList{"00 00 00 00 00 00"});
        // Switching the type keeps the root that was filled in automatically and loads the m block
        // instead.
        pick(f_->ComboBox2, 1);
        QCOMPARE(f_->ComboBox1->text(), QStringLiteral("C"));
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("Cm -  минорное трезвучие:  До,Ре#,Соль (C,D#,G)"));
        QCOMPARE(memo2Lines(), QStringList{"03 01 01 01 03 99"});
        // Label5 stays empty when the root was filled in by the type list; in firstChoiceIsRoot a
        // chosen root puts the note's name there.
        QCOMPARE(f_->Label5->text(), QString());
    }

    void firstChoiceIsRoot() {
        // Only D has a file; choosing E later finds none.
        write("D.apl", aplFile({"*мажор", "99 99 00 02 03 02", "*"}));
        start();
        // From no selection, three Down presses reach index 2.
        pick(f_->ComboBox1, 2);  // "C", "C# (Db)", "D"
        QCOMPARE(f_->ComboBox2->text(), QStringLiteral("мажор"));
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ре"));
        QCOMPARE(f_->Memo1->text(), QStringLiteral("D -  мажорное трезвучие:  Ре,Фа#,Ля (D,F#,A)"));
        QCOMPARE(memo2Lines(), QStringList{"99 99 00 02 03 02"});
        // Label6 shows lookup messages; it stays empty when the file exists and ends with "*".
        QVERIFY(f_->Label6->text().isEmpty());
        pick(f_->ComboBox1, 4);
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ми"));
        // Index 13 of the type list is "m7"; changing the type does not touch Label5.
        pick(f_->ComboBox2, 13);
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ми"));
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("Em7 -  малый минорный септаккорд:  Ми,Соль,Си,Ре (E,G,H,D)"));
    }

    void lookupMessagesAreEmptiedByTheNextChoice() {
        write("C.apl", aplFile({"*мажор", "00 00 00 00 00 00", "*"}));
        // This file's last line is a fingering, not "*".
        write("D.apl",
              aplFile({"*мажор", "01 01 01 01 01 01", "02 02 02 02 02 02"}));  // no end line
        start();
        // C# has no file: Label6 says so, Memo2 stays empty and neither browser button can be
        // used. These messages are not error boxes.
        pick(f_->ComboBox1, 1);
        QCOMPARE(f_->Label6->text(), QStringLiteral("Нет файла аппликатур C#.apl !"));
        QCOMPARE(f_->Memo2->lineCount(), 0);
        QVERIFY(!f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
        pick(f_->ComboBox1, 2);
        QCOMPARE(f_->Label6->text(), QStringLiteral("Добавь * в конец файла D.apl !"));
        // With the end marker missing Memo2 still fills, here with 11 lines although the file has
        // two fingering lines, and Label6 widens to fit its longer message.
        QCOMPARE(f_->Memo2->lineCount(), 11);
        QVERIFY(f_->Label6->width() > 100);
        // The next choice empties Label6 before its lookup, and C's fingering is read normally.
        pick(f_->ComboBox1, 0);
        QCOMPARE(f_->Label6->text(), QString());
        QCOMPARE(memo2Lines(), QStringList{"00 00 00 00 00 00"});
        QCOMPARE(boxes_.size(), 0);
    }

    // ---- naming mode -----------------------------------------------------------

    void namingModeRoundTrip() {
        start();
        // Expected state after each mode click: first to USA, then back to Europe.
        struct State {
            const char* caption;
            const char* letter11;
            const char* item10;
            const char* item11;
        };
        const State states[] = {{"США", "B", "A# (Bb)", "B"}, {"ЕВРОПА", "H", "A# (B)", "H"}};
        for (const State& s : states) {
            QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
            QCOMPARE(f_->BitBtn4->text(), QString::fromUtf8(s.caption));
            // Only the twelfth note's letter changes with the mode; the eleventh, "A#", stays as
            // it is, while both list items are renamed.
            QCOMPARE(f_->model().NoteLetters[11], std::string(s.letter11));
            QCOMPARE(f_->model().NoteLetters[10], std::string("A#"));
            QCOMPARE(f_->ComboBox1->itemText(10), QString::fromUtf8(s.item10));
            QCOMPARE(f_->ComboBox1->itemText(11), QString::fromUtf8(s.item11));
        }
        // The ruler is hidden: no picture was loaded, so none was needed.
        QCOMPARE(boxes_.size(), 0);
        QCOMPARE(f_->ImageTexture->image().size(), QSize(30, 20));
    }

    void namingModeKeepsOrDropsTheRootSelection() {
        start();
        // From no selection, five Down presses reach E; choosing it fills the type with "мажор".
        pick(f_->ComboBox1, 4);  // E
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("E -  мажорное трезвучие:  Ми,Соль#,Си (E,G#,H)"));
        // Switching the mode keeps the selected index, and the description is not rebuilt until
        // the next choice.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QCOMPARE(f_->ComboBox1->itemIndex(), 4);
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("E -  мажорное трезвучие:  Ми,Соль#,Си (E,G#,H)"));
        // The chord chosen after the switch is spelled in USA letters, B instead of H.
        pick(f_->ComboBox2, 1);
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("Em -  минорное трезвучие:  Ми,Соль,Си (E,G,B)"));

        // Switching back while "A# (Bb)" is selected leaves the list without a
        // selection; the next chord type takes root C, and Label5 keeps its text.
        write("C.apl", aplFile({"*m", "03 01 01 01 03 99", "*"}));
        // Index 10 is "A# (Bb)" in USA mode; Label5 gets that note's name.
        pick(f_->ComboBox1, 10);
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ля#"));
        const QString before = f_->Memo1->text();
        // Back in Europe mode item 10's text changes and the selection is lost (-1), while Memo1
        // keeps the old description.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QCOMPARE(f_->ComboBox1->itemIndex(), -1);
        QCOMPARE(f_->ComboBox1->currentText(), QString());
        QCOMPARE(f_->Memo1->text(), before);
        // The type list already sits at index 1, so pick() would send no key; stepping to 2 and
        // back to 1 produces a real choice, which takes root C because none is selected.
        pick(f_->ComboBox2, 2);
        pick(f_->ComboBox2, 1);
        QCOMPARE(f_->ComboBox1->text(), QStringLiteral("C"));
        QCOMPARE(memo2Lines(), QStringList{"03 01 01 01 03 99"});
        QCOMPARE(f_->Label5->text(), QStringLiteral("Ля#"));
    }

    // Only the Europe name of the twelfth root has a file.
    void twelfthRootFileFollowsTheMode() {
        write("H.apl", aplFile({"*мажор", "99 02 04 04 04 02", "*"}));
        start();
        // In Europe mode the twelfth root reads H.apl.
        pick(f_->ComboBox1, 11);
        QCOMPARE(memo2Lines(), QStringList{"99 02 04 04 04 02"});
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        // The list already sits at 11, so stepping to 10 and back makes 11 a fresh choice under
        // the new mode, which then looks for B.apl.
        pick(f_->ComboBox1, 10);
        pick(f_->ComboBox1, 11);
        QCOMPARE(f_->ComboBox1->text(), QStringLiteral("B"));
        QCOMPARE(f_->Label6->text(), QStringLiteral("Нет файла аппликатур B.apl !"));
        QCOMPARE(f_->Memo1->text(),
                 QStringLiteral("B -  мажорное трезвучие:  Си,Ре#,Фа# (B,D#,F#)"));
    }

    void noteRuler() {
        // Europe and USA rulers of different widths, so the shown picture's width, 40, 50 or the
        // fretboard's 30, tells which one is loaded.
        write("T_Europa.bmp", bitmap(40, 10));
        write("t_usa.bmp", bitmap(50, 10));
        start();
        const auto shown = [this] { return f_->ImageTexture->image().width(); };

        // Showing the ruler swaps the fretboard picture for the current mode's ruler and switches
        // the caption to the hide text.
        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        QCOMPARE(f_->Button1->text(), kHideRuler);
        QCOMPARE(shown(), 40);
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);  // the ruler follows the mode
        QCOMPARE(shown(), 50);
        // Hiding the ruler brings back the 30-wide fretboard.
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
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].text, QStringLiteral("Cannot open file t_usa.bmp."));
        QCOMPARE(f_->BitBtn4->text(), QStringLiteral("США"));
        QCOMPARE(f_->model().NoteLetters[11], std::string("B"));
        QCOMPARE(shown(), 40);
        // The first click hides the ruler; the second tries the USA ruler again, raises a second
        // box and shows the fretboard, yet its caption is the hide text.
        QTest::mouseClick(f_->Button1, Qt::LeftButton);  // back to the fretboard
        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        QCOMPARE(boxes_.size(), 2);
        QCOMPARE(f_->Button1->text(), kHideRuler);
        QCOMPARE(shown(), 30);
    }

    // ---- fingering browser -----------------------------------------------------

    void aStepButtonThatTurnsOffHandsTheFocusOn() {
        // Next turns itself off at the last fingering; the focus passes to
        // Previous, not to the naming-mode button, where the next Space would
        // switch the mode. Previous at the first fingering hands it back.
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00", "*"}));
        // Two fingerings, so one Next press reaches the last one.
        start();
        pick(f_->ComboBox1, 0);
        // A tab-reason focus makes the button take the focus as it does from the keyboard, so
        // Space presses it.
        f_->BitBtn3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f_->BitBtn3, Qt::Key_Space);
        QVERIFY(!f_->BitBtn3->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn2);
        // The second fingering is all open strings, which hides every mark.
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        // Space now goes to Previous; the unchanged mode caption shows it did not reach the mode
        // button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f_->BitBtn4->text(), QStringLiteral("ЕВРОПА"));
        QVERIFY(!f_->BitBtn2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn3);
        QCOMPARE(marks(), QStringLiteral("63 98 98 133 x X"));
    }

    void browserSteps() {
        // Four fingerings: the first shape, all open (every mark hidden), all muted (only mute
        // marks), and one with frets past 12 and a negative fret.
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00",
                                "99 99 99 99 99 99", "15 16 -1  5 01 01", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        struct Step {
            QPushButton* button;  // nullptr: the state after the choice
            const char* marks;
            bool previous, next;
        };
        // Three Next presses to the end, where Next turns off, then three Previous presses back to
        // the start, where Previous turns off.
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
        // A mark's height follows its string: 143 for string 1 down to 243 for string 6, 20 apart,
        // whatever the fingering.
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
        // The three "мажор" blocks give 10 + 1 + 1 = 12 lines, while the "m" block that follows is
        // left out.
        QCOMPARE(memo2Lines().size(), 12);
        QVERIFY(boxes_.isEmpty() && textOf(f_->Label6).isEmpty());
        // Ten presses go from the 1st fingering to the 11th, the second block's all-muted line,
        // with one more still to come.
        for (int i = 0; i < 10; ++i)
            QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("X X X X X X"));
        QVERIFY(f_->BitBtn3->isEnabled());
        // The twelfth, from the third block, is the last, so Next turns off.
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("63 98 98 133 x X"));
        QVERIFY(!f_->BitBtn3->isEnabled() && f_->BitBtn2->isEnabled());
    }

    void browserBadField() {
        // The third field of the second fingering cannot be read as a number.
        write("C.apl", aplFile({"*мажор", "03 03 03 03 03 03", "01 02 0x 03 00 99", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        // The conversion error appears as a box with the exact text; the bad fingering is still
        // the last, so Next turns off and Previous stays on.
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
        // Four fingerings, the last putting every string on fret 3.
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00",
                                "99 99 99 99 99 99", "03 03 03 03 03 03", "*"}));
        write("C#.apl", QByteArray(70000, '0'));  // one line past the reader's bound
        start();
        pick(f_->ComboBox1, 0);
        // Three presses reach the last fingering, which puts every mark at 133.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("133 133 133 133 133 133"));
        // Choosing C# fails while reading: one box, Memo2 empty, every mark hidden, both buttons
        // off and the index back at 0.
        pick(f_->ComboBox1, 1);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].text, QStringLiteral("Line too long in C#.apl."));
        QCOMPARE(f_->Memo2->lineCount(), 0);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        QVERIFY(!f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
        QCOMPARE(f_->model().FingeringIndex, 0);
    }

    // ---- accessibility ---------------------------------------------------------

    // Every control of the three windows has a name; text labels speak their
    // text, and the hidden fingering list is never reached.
    void everyControlHasAnAccessibleName() {
        start();
        // Form2 is not made by start(), so it is created here to check its controls as well.
        Form2 = new TForm2;
        for (QWidget* window : {static_cast<QWidget*>(f_), static_cast<QWidget*>(Form2),
                                static_cast<QWidget*>(Form3)}) {
            // Only direct children of each window, plus Panel1's direct children, are checked;
            // text labels speak their own text, and Memo2 is never shown, so those are skipped.
            QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            controls += f_->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* w : controls) {
                if (qobject_cast<ladoris::Label*>(w) != nullptr ||
                    qobject_cast<ShadowLabel*>(w) != nullptr || w == f_->Memo2)
                    continue;
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
        // The tuner's three buttons and a fret field have fixed Russian names; the field's name
        // holds its string number.
        QCOMPARE(Form2->PlayBtn->accessibleName(), QStringLiteral("Игра"));
        QCOMPARE(Form2->StopBtn->accessibleName(), QStringLiteral("Стоп"));
        QCOMPARE(Form2->CloseBtn->accessibleName(), QStringLiteral("Выход"));
        QCOMPARE(f_->Edit3->accessibleName(), QStringLiteral("Лад, струна 3"));

        // The two buttons whose caption is their state keep their name with it.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QVERIFY(f_->BitBtn4->accessibleName().endsWith(QStringLiteral("США")));
        QTest::mouseClick(f_->Button1, Qt::LeftButton);  // no ruler file: an error box
        // With no ruler file the load fails, yet the button's name already follows its new
        // caption.
        QCOMPARE(f_->Button1->accessibleName(), kHideRuler);
    }

    void fretboardDescription() {
        // Three fingerings, the third with an unreadable second field, and an "m" block with no
        // lines.
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "99 99 99 99 99 99",
                                "01 0x 00 00 00 00", "*m", "*"}));
        start();
        const auto description = [this] { return f_->ImageTexture->accessibleDescription(); };
        const QString none = QStringLiteral("аппликатура не показана");
        const QString allMuted = QStringLiteral(
            "струна 1 не играет, струна 2 не играет, струна 3 не играет, "
            "струна 4 не играет, струна 5 не играет, струна 6 не играет");
        // With no chord chosen, the fretboard's description says no fingering is shown.
        QCOMPARE(description(), none);

        pick(f_->ComboBox1, 0);
        // The first fingering in words: its position out of the count, then each string as open
        // (00), a fret number or not played (99).
        QCOMPARE(description(),
                 QStringLiteral("аппликатура 1 из 3: струна 1 открыта, струна 2 — 1 лад, струна 3 "
                                "открыта, струна 4 — 2 лад, струна 5 — 3 лад, "
                                "струна 6 не играет"));
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(description(), QStringLiteral("аппликатура 2 из 3: ") + allMuted);
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        // Reading the third fingering fails at string 2: one box, and the description stops after
        // string 1 with an error note.
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(description(),
                 QStringLiteral("аппликатура 3 из 3: струна 1 — 1 лад, ошибка в аппликатуре"));
        QTest::mouseClick(f_->BitBtn2, Qt::LeftButton);
        QCOMPARE(description(), QStringLiteral("аппликатура 2 из 3: ") + allMuted);

        // A chord without fingerings; then the marks hidden directly.
        pick(f_->ComboBox2, 1);
        QCOMPARE(description(), none);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        pick(f_->ComboBox2, 0);
        QVERIFY(description().startsWith(QStringLiteral("аппликатура 1 из 3: струна 1 открыта,")));
        // Hiding the marks directly resets the description too.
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
        // Each list reports exactly one Label relation, pointing to its caption label.
        for (auto [list, label] :
             {Labelled{f_->ComboBox1, f_->Label1}, Labelled{f_->ComboBox2, f_->Label2}}) {
            const auto labels =
                QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels[0].first->object(), label);
        }
        // The main window reports itself as a window and the about window as a dialog.
        QCOMPARE(QAccessible::queryAccessibleInterface(f_)->role(), QAccessible::Window);
        QCOMPARE(QAccessible::queryAccessibleInterface(Form3)->role(), QAccessible::Dialog);
        // Named by their captions once something is chosen; the choice is the value.
        pick(f_->ComboBox1, 0);
        QCOMPARE(spoken(f_->ComboBox1, QAccessible::Name), QStringLiteral("Основной тон"));
        QCOMPARE(spoken(f_->ComboBox1, QAccessible::Value), QStringLiteral("C"));
        QCOMPARE(spoken(f_->ComboBox2, QAccessible::Name), QStringLiteral("Вид аккорда"));
        QCOMPARE(spoken(f_->ComboBox2, QAccessible::Value), QStringLiteral("мажор"));
        // The tuner's string list is named as well; Form2 is made here because start() does not
        // make it.
        Form2 = new TForm2;
        QCOMPARE(spoken(Form2->ComboBoxNote, QAccessible::Name), QStringLiteral("Выбор струны"));

        // Next: the focused button tells the fingering now shown.
        f_->BitBtn3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f_->BitBtn3, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn2);
        QVERIFY(spoken(f_->BitBtn2, QAccessible::Description)
                    .startsWith(QStringLiteral("аппликатура 2 из 2: струна 1 не играет, ")));
        // Previous returns to the first fingering and turns off; Next takes the focus and speaks
        // that fingering.
        QTest::keyClick(f_->BitBtn2, Qt::Key_Space);
        QVERIFY(spoken(f_->BitBtn3, QAccessible::Description)
                    .startsWith(QStringLiteral("аппликатура 1 из 2: струна 1 открыта, ")));

        // The note ruler, in the naming mode's letters, while it is shown.
        const QString secondString =
            QStringLiteral("струна 2: открытая %1, лады с 1 по 12: C C# D D# E F F# G G# A A# %1");
        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        // While the ruler is shown, both Button1 and the picture describe it; string 1's entry
        // ends with ". " before string 2 begins.
        QVERIFY(spoken(f_->Button1, QAccessible::Description).contains(secondString.arg('H')));
        QVERIFY(spoken(f_->ImageTexture, QAccessible::Description)
                    .contains(QStringLiteral("струна 1: открытая E, лады с 1 по 12: F F# G G# A A# "
                                             "H C C# D D# E. струна 2")));
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
        QVERIFY(spoken(f_->ImageTexture, QAccessible::Description).contains(secondString.arg('B')));
        // Once the ruler is hidden the picture no longer mentions it, and Button1's description is
        // empty.
        QTest::mouseClick(f_->Button1, Qt::LeftButton);
        QVERIFY(!spoken(f_->ImageTexture, QAccessible::Description)
                     .contains(QStringLiteral("линейка")));
        QCOMPARE(spoken(f_->Button1, QAccessible::Description), QString());
        // Both ruler files exist, so no box was raised.
        QCOMPARE(boxes_.size(), 0);

        // A typed fingering: the field that takes the focus back tells the
        // result before its hint; the next fingering typed starts afresh.
        QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);  // back to Europe
        const QString hint = QStringLiteral("01 02 02 03 00 99 (если струна не играет )");
        f_->Edit1->setFocus();
        // Twelve digits give the fields 00 01 00 02 03 99, which is C major's first fingering; the
        // focus returns to Edit1, whose description puts the result before the usual hint.
        type("000100020399");
        QCOMPARE(QApplication::focusWidget(), f_->Edit1);
        QCOMPARE(spoken(f_->Edit1, QAccessible::Description),
                 QStringLiteral("Найдено: C  . ") + hint);
        // The first key in Edit1 starts a new fingering, which drops the old result from the
        // description.
        type("0");
        QCOMPARE(spoken(f_->Edit1, QAccessible::Description), hint);
        // Together with the "0" before, these digits fill 01 02 02 03 00 99, which no file here
        // holds, so the not-found message comes before the hint.
        type("10202030099");
        QCOMPARE(spoken(f_->Edit1, QAccessible::Description),
                 QStringLiteral("Аккорд не определен. ") + hint);
    }

    // ---- chord identification --------------------------------------------------

    void identifyByTyping() {
        // The same fingering appears in A.apl and in C.apl, under different chord types.
        write("A.apl", aplFile({"*m7", "01 02 02 03 00 99", "*"}));
        write("C.apl", aplFile({"*6", "01 02 02 03 00 99", "*мажор", "03 02 00 00 00 03", "*"}));
        write("B.apl", aplFile({"*мажор", "01 02 02 03 00 99", "*"}));  // skipped in Europe mode
        start();
        f_->Edit1->setFocus();
        // Two digits fill Edit1 and move the focus to Edit2.
        type("01");
        QCOMPARE(QApplication::focusWidget(), f_->Edit2);
        type("02020300");
        QCOMPARE(QApplication::focusWidget(), f_->Edit6);
        // The fingering is complete only after Edit6's second digit, so Edit7 is still empty.
        type("9");
        QVERIFY(f_->Edit7->text().isEmpty());
        type("9");
        // Each match is the file's letter followed by its chord type and two spaces; A comes
        // before C here.
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Am7  C6  "));
        QCOMPARE(QApplication::focusWidget(), f_->Edit1);
        // Edit1's text is selected, so the next digit typed replaces it.
        QCOMPARE(f_->Edit1->selectedText(), QStringLiteral("01"));

        // The first key in Edit1 starts afresh; a major chord is named by its root.
        type("0");
        QVERIFY(f_->Edit2->text().isEmpty() && f_->Edit6->text().isEmpty());
        QVERIFY(f_->Edit7->text().isEmpty());
        // Together with the "0" before, these digits fill 03 02 00 00 00 03, C.apl's major
        // fingering, which is named by its root alone.
        type("30200000003");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("C  "));

        // A miss, then Edit6 alone refilled: a second miss leaves the message,
        // a match is appended to it.
        f_->Edit1->setFocus();
        // Twelve sevens give frets of 77 on every string, which match nothing.
        type("777777777777");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Аккорд не определен"));
        // Setting Edit6's text in code runs the search again; a second miss leaves the message as
        // it is, not doubled.
        f_->Edit6->setText("98");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Аккорд не определен"));
        f_->Edit1->setFocus();
        // The 88 in Edit6 makes this a miss; changing it to 99 then finds matches, which are
        // appended after the message.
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

    // The chord type is 2000 characters long and 200000 lines of "0" follow, each counted as a
    // match.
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
        // The result stops at Edit7's limit, and its first name is the file's letter followed by
        // the long chord type.
        QCOMPARE(f_->Edit7->text().size(), f_->Edit7->maxLength());
        QVERIFY(f_->Edit7->text().startsWith(QStringLiteral("Z") + QString(2000, u'x')));
        QCOMPARE(boxes_.size(), 0);
    }

    // A.apl matches, and C.apl is read after it.
    void scanErrorKeepsTheNamesFoundBefore() {
        write("A.apl", aplFile({"*m7", "01 02 02 03 00 99", "*"}));
        write("C.apl", QByteArray(70000, '0'));
        start();
        f_->Edit1->setFocus();
        // Reading C.apl fails with one box, while the A match found before it stays in Edit7.
        type("010202030099");
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].text, QStringLiteral("Line too long in C.apl."));
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Am7  "));
    }

    // Edit7 takes typed text as a normal field: no search runs, the focus stays and no fret field
    // fills in.
    void typingIntoTheResultChangesNothing() {
        start();
        f_->Edit7->setFocus();
        type("12");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), f_->Edit7);
        QVERIFY(f_->Edit1->text().isEmpty());
    }

    // ---- the other windows -----------------------------------------------------

    void aboutWindow() {
        // The about window is made by start() and stays hidden until its button is clicked.
        start();
        TForm3* about = Form3;
        QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(about->size(), QSize(457, 184));
        // The picture's widget is one pixel taller than the window, and the loaded image is
        // 460×185.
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
        // The picture is lower in the stacking order than the title, and the bottom label lower
        // than the close button.
        const QObjectList order = about->children();
        QVERIFY(order.indexOf(about->Image1) < order.indexOf(about->Label1));
        QVERIFY(order.indexOf(about->Label3) < order.indexOf(about->BitBtn1));
        QVERIFY(about->isHidden());

        // Opening the about window activates it and puts the focus on its close button.
        QTest::mouseClick(f_->BitBtn6, Qt::LeftButton);
        QVERIFY(about->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(about));
        QCOMPARE(QApplication::focusWidget(), about->BitBtn1);
        // The titles are sized to their texts once shown.
        QVERIFY(qAbs(about->Label3->width() - 245) <= 15);
        QCOMPARE(about->Label1->size(), about->Label1->sizeHint());
        // The window is moved, closed by its mnemonic, then opened twice; it comes back at the
        // moved position, so it is the same window shown again.
        about->move(about->pos() + QPoint(7, 5));
        const QPoint where = about->pos();
        altKey(about, u'з');
        QTRY_VERIFY(about->isHidden());
        QTest::mouseClick(f_->BitBtn6, Qt::LeftButton);
        QTest::mouseClick(f_->BitBtn6, Qt::LeftButton);
        QVERIFY(about->isVisible());
        QCOMPARE(about->pos(), where);
        // Clicking close hides only the about window; the main window stays.
        QTest::mouseClick(about->BitBtn1, Qt::LeftButton);
        QVERIFY(about->isHidden());
        QVERIFY(f_->isVisible());
    }

    void tunerButtonShowsTheOneTunerWindow() {
        start();
        // Form2 is created here by hand, and the button is expected to show this existing window.
        Form2 = new TForm2;
        QVERIFY(Form2->isHidden());
        // Two clicks still leave exactly one tuner among the top-level widgets.
        QTest::mouseClick(f_->BitBtn5, Qt::LeftButton);
        QTest::mouseClick(f_->BitBtn5, Qt::LeftButton);
        QVERIFY(Form2->isVisible());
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

        // Closing the tuner hides it without closing the main window, and the tuner button shows
        // it again.
        Form2->close();
        QVERIFY(Form2->isHidden());
        QSignalSpy closed(f_, &TForm1::closed);
        QTest::mouseClick(f_->BitBtn5, Qt::LeftButton);
        QVERIFY(Form2->isVisible());
        QCOMPARE(closed.count(), 0);
        // The exit button closes the main window, which emits closed once.
        QTest::mouseClick(f_->BitBtn1, Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
    }
};

// QTEST_MAIN builds the main function that creates the application object and runs each private
// slot as a test; the class is declared in this .cpp file, so its moc output is included below.
QTEST_MAIN(UiTest)
#include "ui_tests.moc"
