// The fingering shown on the fretboard and the step buttons.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QWheelEvent>

#include <functional>

#include "mainwindow_test.h"
#include "ui/fretboardview.h"

class BoardTest : public MainWindowTest {
    Q_OBJECT
  private:
    QString fields() const {
        QStringList texts;
        for (auto* e : f_->fretFields)
            texts << e->text();
        return texts.join(' ');
    }

    // Deletes the window and starts the program afresh.
    void restart() {
        delete Form3;
        Form3 = nullptr;
        delete f_;
        Form1 = f_ = nullptr;
        start();
    }

    // How many pixels of `area` (window pixels) are white: what the board prints
    // on its plates, which neither the test's picture nor the window shows.
    int whitePixels(const QRect& area) const {
        const QImage shot = f_->grab().toImage();
        int white = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                white += shot.pixelColor(x, y) == Qt::white ? 1 : 0;
        return white;
    }

    // Whether the window shows beside the nut (right-handed) nothing but the
    // board's picture, or the window's background where the picture ends, and
    // nothing but the background in the strip under the board.
    QString onlyPictureBesideTheNut() const {
        const QImage shot = f_->grab().toImage();
        const QImage picture = f_->ImageTexture->image();
        const QColor background = f_->palette().color(QPalette::Window);
        for (int y = 143; y < 263; ++y) {
            for (int x = 0; x < 55; ++x) {
                const QPoint in(x, y - 136);
                const QColor under =
                    picture.rect().contains(in) ? picture.pixelColor(in) : background;
                if (shot.pixelColor(x, y).rgb() != under.rgb())
                    return QStringLiteral("beside the nut at %1,%2").arg(x).arg(y);
            }
        }
        for (int y = 265; y < 280; ++y) {
            for (int x = 67; x < 585; ++x) {
                if (shot.pixelColor(x, y).rgb() != background.rgb())
                    return QStringLiteral("under the board at %1,%2").arg(x).arg(y);
            }
        }
        return QString();
    }

  private slots:

    void aStepButtonThatTurnsOffHandsTheFocusOn() {
        // Next turns itself off at the last fingering; the focus passes to
        // Previous, not to the naming-mode button, where the next Space would
        // switch the mode. Previous at the first fingering hands it back.
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        f_->BitBtn3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f_->BitBtn3, Qt::Key_Space);
        QVERIFY(!f_->BitBtn3->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn2);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f_->BitBtn4->text(), QStringLiteral("ЕВРОПА"));
        QVERIFY(!f_->BitBtn2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn3);
        QCOMPARE(marks(), QStringLiteral("63 98 98 133 x X"));
    }

    void browserSteps() {
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00",
                                "99 99 99 99 99 99", "15 16 -1  5 01 01", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        struct Step {
            QPushButton* button;  // nullptr: the state after the choice
            const char* marks;
            bool previous, next;
        };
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
        QCOMPARE(memo2Lines().size(), 12);
        QVERIFY(boxes_.isEmpty() && textOf(f_->Label6).isEmpty());
        for (int i = 0; i < 10; ++i)
            QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("X X X X X X"));
        QVERIFY(f_->BitBtn3->isEnabled());
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("63 98 98 133 x X"));
        QVERIFY(!f_->BitBtn3->isEnabled() && f_->BitBtn2->isEnabled());
    }

    void browserBadField() {
        write("C.apl", aplFile({"*мажор", "03 03 03 03 03 03", "01 02 0x 03 00 99", "*"}));
        start();
        pick(f_->ComboBox1, 0);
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
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "00 00 00 00 00 00",
                                "99 99 99 99 99 99", "03 03 03 03 03 03", "*"}));
        write("C#.apl", QByteArray(70000, '0'));  // one line past the reader's bound
        start();
        pick(f_->ComboBox1, 0);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("133 133 133 133 133 133"));
        pick(f_->ComboBox1, 1);
        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].text, QStringLiteral("Line too long in C#.apl."));
        QCOMPARE(f_->Memo2->lineCount(), 0);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        QVERIFY(!f_->BitBtn2->isEnabled() && !f_->BitBtn3->isEnabled());
        QCOMPARE(f_->model().FingeringIndex, 0);
    }

    // ---- the fretboard as an instrument ------------------------------------------

    // The cell under a point of the window, for a right- and a left-handed player.
    void cellUnderAPoint() {
        using ladoris::BoardCell;
        struct Case {
            int x, y;
            std::optional<BoardCell> right;  // drawn for a right-handed player
            std::optional<BoardCell> left;   // mirrored
        };
        const Case cases[] = {
            {0, 143, BoardCell{1, 0}, std::nullopt},  // the nut; left-handed: past fret 15
            {55, 162, BoardCell{1, 0}, BoardCell{1, 14}},
            {56, 163, BoardCell{2, 1}, BoardCell{2, 14}},
            {73, 150, BoardCell{1, 1}, BoardCell{1, 14}},  // on fret 1's finger mark
            {90, 262, BoardCell{6, 1}, BoardCell{6, 13}},
            {91, 200, BoardCell{3, 2}, BoardCell{3, 13}},
            {238, 210, BoardCell{4, 6}, BoardCell{4, 9}},
            {546, 243, BoardCell{6, 15}, BoardCell{6, 0}},
            {494, 243, BoardCell{6, 13}, BoardCell{6, 1}},  // left-handed: fret 1 at 494..528
            {528, 243, BoardCell{6, 14}, BoardCell{6, 1}},
            {529, 243, BoardCell{6, 14}, BoardCell{6, 0}},
            {580, 243, BoardCell{6, 15}, BoardCell{6, 0}},
            {581, 243, std::nullopt, BoardCell{6, 0}},
            {584, 150, std::nullopt, BoardCell{1, 0}},
            {585, 150, std::nullopt, std::nullopt},
            {-1, 150, std::nullopt, std::nullopt},
            {100, 142, std::nullopt, std::nullopt},  // above string 1's row
            {100, 263, std::nullopt, std::nullopt},  // below string 6's row
        };
        for (const Case& c : cases) {
            const QPoint at(c.x, c.y);
            QVERIFY2(ladoris::FretboardView::cellAt(at, false) == c.right,
                     qPrintable(QStringLiteral("%1,%2").arg(c.x).arg(c.y)));
            QVERIFY2(ladoris::FretboardView::cellAt(at, true) == c.left,
                     qPrintable(QStringLiteral("%1,%2 left-handed").arg(c.x).arg(c.y)));
        }
    }

    // C major's open shape clicked onto an empty board names C; the focus stays
    // where it was, and Next shows the library's fingerings again.
    void clickingAShapeNamesIt() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "03 05 05 05 03 99", "*"}));
        start();
        f_->ComboBox2->setFocus();
        clickCell(5, 3);
        clickCell(4, 2);
        clickCell(2, 1);
        clickCell(6, 0);
        QCOMPARE(fields(), QStringLiteral("00 01 00 02 03 99"));
        QCOMPARE(f_->Edit7->text(), QStringLiteral("C  "));
        QCOMPARE(marks(), QStringLiteral("x 63 x 98 133 X"));
        QCOMPARE(QApplication::focusWidget(), f_->ComboBox2);
        QCOMPARE(boxes_.size(), 0);
        // A click on a finger mark opens its string; one on a mute mark sounds it.
        QTest::mouseClick(f_->Image2, Qt::LeftButton);
        QTest::mouseClick(f_->ImageX6, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("x x x 98 133 x"));
        QCOMPARE(f_->Edit6->text(), QStringLiteral("00"));

        pick(f_->ComboBox1, 0);
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QCOMPARE(marks(), QStringLiteral("133 203 203 203 133 X"));
    }

    // A click goes to what lies topmost at its point, as the window system sends
    // it: the picture, a mark, or the string number "6", which covers the bottom
    // of string 6's row. Each reaches the cell under the point; the second press
    // of a double click is a click too.
    void clicksReachTheCellUnderThePoint() {
        start();
        struct Click {
            QPoint at;
            bool twice;
            const char* fields;
        };
        const Click clicks[] = {
            {{100, 143}, false, "02 00 00 00 00 00"},  // string 1, fret 2
            {{60, 262}, false, "02 00 00 00 00 01"},   // under the "6": string 6, fret 1
            {{55, 262}, false, "02 00 00 00 00 99"},   // under the "6", at the nut
            {{572, 253}, false, "02 00 00 00 00 00"},  // string 6's mute mark
            {{100, 150}, false, "00 00 00 00 00 00"},  // string 1's finger mark
            {{143, 190}, true, "00 00 00 00 00 00"},   // string 3, fret 3, twice
        };
        for (const Click& c : clicks) {
            QWidget* on = f_->childAt(c.at);
            QVERIFY(on != nullptr);
            const QPoint local = on->mapFrom(f_, c.at);
            QTest::mouseClick(on, Qt::LeftButton, {}, local);
            if (c.twice) {
                QTest::mouseDClick(on, Qt::LeftButton, {}, local);
                QTest::mouseRelease(on, Qt::LeftButton, {}, local);
            }
            QCOMPARE(fields(), QString::fromLatin1(c.fields));
        }
        // Drawn for a left-handed player the "6" stands at the mirror of its
        // place, over fret 1 of string 6 again.
        f_->leftHandedAction()->trigger();
        const QPoint under6(524, 262);
        QWidget* on = f_->childAt(under6);
        QTest::mouseClick(on, Qt::LeftButton, {}, on->mapFrom(f_, under6));
        QCOMPARE(fields(), QStringLiteral("00 00 00 00 00 01"));
        QCOMPARE(boxes_.size(), 0);
    }

    // The wheel steps Next (towards the user) and Previous; PageDown and PageUp,
    // or Shift with the wheel, move by position; Home and End go to the ends.
    void wheelAndKeysMoveThroughTheFingerings() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "03 05 05 05 03 99",
                                "00 01 05 02 03 99", "08 08 09 10 10 08", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers = {}) {
            QWheelEvent turn(QPointF(100, 50), f_->ImageTexture->mapToGlobal(QPointF(100, 50)),
                             QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                             false);
            QApplication::sendEvent(f_->ImageTexture, &turn);
        };
        wheel(-120);
        QCOMPARE(f_->model().FingeringIndex, 1);
        wheel(120);
        QCOMPARE(f_->model().FingeringIndex, 0);
        wheel(120);  // Previous is disabled: nothing
        QCOMPARE(f_->model().FingeringIndex, 0);
        wheel(-120, Qt::ShiftModifier);
        QCOMPARE(f_->model().FingeringIndex, 1);  // position III

        f_->BitBtn3->setFocus();
        QTest::keyClick(f_->BitBtn3, Qt::Key_PageDown);
        QCOMPARE(f_->model().FingeringIndex, 3);  // position VIII
        QCOMPARE(marks(), QStringLiteral("308 308 343 378 378 308"));
        QVERIFY(!f_->BitBtn3->isEnabled() && f_->BitBtn2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn2);  // Next turned itself off
        QVERIFY(f_->ImageTexture->accessibleDescription().contains(QStringLiteral("позиция VIII")));
        QTest::keyClick(f_->BitBtn2, Qt::Key_Home);
        QCOMPARE(f_->model().FingeringIndex, 0);
        QCOMPARE(QApplication::focusWidget(), f_->BitBtn3);
        QTest::keyClick(f_->BitBtn3, Qt::Key_End);
        QCOMPARE(f_->model().FingeringIndex, 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(f_->model().FingeringIndex, 1);
    }

    // The context menu's "Для левши" mirrors the board, its marks and its
    // clicks; it is kept for the next start, and off again, every pixel is as
    // it was.
    void leftHandedView() {
        write("textura.bmp", bitmap(585, 129));
        write("C.apl", aplFile({"*мажор", "01 02 02 03 00 99", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        const QImage before = f_->grab().toImage();

        // The menu key on a step button opens the menu; its item is checkable.
        QTest::keyClick(f_->BitBtn3, Qt::Key_Menu);
        QTRY_VERIFY(f_->boardMenu()->isVisible());
        QAction* item = f_->leftHandedAction();
        QCOMPARE(item->text(), QStringLiteral("Для левши"));
        QVERIFY(item->isCheckable() && !item->isChecked());
        item->trigger();
        f_->boardMenu()->hide();
        QVERIFY(f_->leftHanded());
        QCOMPARE(marks(), QStringLiteral("502 467 467 432 x X"));
        QCOMPARE(f_->ImageX6->x(), 585 - 565 - 16);
        QCOMPARE(f_->Label3->x(), 585 - 55 - f_->Label3->width());
        QCOMPARE(f_->ImageTexture->image().pixelColor(584, 10),
                 before.pixelColor(f_->ImageTexture->x(), 136 + 10));
        // The place in the list beside the nut, now on the right.
        const QRect rightOfTheBoard(557, 220, 28, 43);
        const QRect leftOfTheBoard(21, 143, 8, 120);  // right of the mute marks
        QCOMPARE(f_->board()->legend(), QStringList{QStringLiteral("1 из 1")});
        QVERIFY(whitePixels(rightOfTheBoard) > 50);
        QCOMPARE(whitePixels(leftOfTheBoard), 0);
        // A click at the mirror of fret 5 on string 1 presses it there.
        QTest::mouseClick(f_->ImageTexture, Qt::LeftButton, {},
                          f_->ImageTexture->mapFrom(f_, QPoint(585 - 1 - 203, 150)));
        QCOMPARE(f_->Edit1->text(), QStringLiteral("05"));
        QCOMPARE(f_->board()->legend(), QStringList{"II"});  // 05 02 02 03 00 99
        QVERIFY(whitePixels(QRect(557, 143, 28, 20)) > 50);
        QCOMPARE(whitePixels(leftOfTheBoard), 0);

        // Kept for the next start; off again, every pixel as before.
        restart();
        QVERIFY(f_->leftHanded() && f_->leftHandedAction()->isChecked());
        f_->leftHandedAction()->trigger();
        QVERIFY(!f_->leftHanded());
        restart();
        QVERIFY(!f_->leftHanded());
        pick(f_->ComboBox1, 0);
        QCOMPARE(f_->grab().toImage(), before);
    }

    // ---- what the board shows a sighted guitarist -------------------------------

    // Six full fret fields are drawn as a clicked shape is; fields that are not
    // frets as a fingering line's fields are read leave the board as it was.
    void typedFingeringIsDrawn() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "*"}));
        start();
        f_->Edit1->setFocus();
        type("0001000203");
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));  // not yet: a field is short
        type("99");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("C  "));
        QCOMPARE(marks(), QStringLiteral("x 63 x 98 133 X"));
        QVERIFY(f_->ImageTexture->accessibleDescription().startsWith(
            QStringLiteral("аппликатура на грифе, позиция I: струна 1 открыта")));
        const struct {
            const char* typed;
            const char* marks;
        } rows[] = {
            {" 5 5 5 7 7 5", "203 203 203 273 273 203"},  // leading blanks read
            {"5 0505070705", "203 203 203 273 273 203"},  // "5 " is no fret: as it was
            {"0x0505070705", "203 203 203 273 273 203"},
            {"-1160000ab00", "203 203 203 273 273 203"},
            {"-11600009900", "-7 588 x x X x"},  // as a line's fields: off the picture
        };
        for (const auto& row : rows) {
            type(QString::fromLatin1(row.typed));
            QCOMPARE(QString::fromLatin1(row.typed) + ": " + marks(),
                     QString::fromLatin1(row.typed) + ": " + QString::fromLatin1(row.marks));
        }
        QCOMPARE(boxes_.size(), 0);
    }

    // "Очистить гриф" in the board's menu, or Delete on a step button: no marks,
    // the fields and the result empty, and the next click starts a shape from
    // six open strings. Delete in a fret field is the field's own.
    void clearingTheBoard() {
        write("C.apl", aplFile({"*мажор", "03 03 05 05 05 03", "00 01 00 02 03 99", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        f_->Edit1->setFocus();
        type("030305050503");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("C  "));
        QAction* clear = f_->clearBoardAction();
        QCOMPARE(clear->text(), QStringLiteral("Очистить гриф"));
        QCOMPARE(clear->objectName(), QStringLiteral("ClearBoardAction"));
        QCOMPARE(clear->shortcut(), QKeySequence(Qt::Key_Delete));
        QVERIFY(f_->boardMenu()->actions().contains(clear));

        clear->trigger();
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        QCOMPARE(fields(), QStringLiteral("     "));
        QVERIFY(f_->Edit7->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f_->Edit1);  // left where it was
        clickCell(5, 3);
        QCOMPARE(fields(), QStringLiteral("00 00 00 00 03 00"));
        QCOMPARE(marks(), QStringLiteral("x x x x 133 x"));

        // Delete in a field deletes its text, the board stays.
        f_->Edit3->setFocus();
        QTest::keyClick(f_->Edit3, Qt::Key_Delete);
        QVERIFY(f_->Edit3->text().isEmpty());
        QCOMPARE(marks(), QStringLiteral("x x x x 133 x"));
        // On a step button it clears the board.
        f_->BitBtn3->setFocus();
        QTest::keyClick(f_->BitBtn3, Qt::Key_Delete);
        QCOMPARE(marks(), QStringLiteral("x x x x x x"));
        QCOMPARE(fields(), QStringLiteral("     "));
        // The list is still there: Next shows its next fingering.
        QTest::keyClick(f_->BitBtn3, Qt::Key_Space);
        QCOMPARE(marks(), QStringLiteral("x 63 x 98 133 X"));
        QCOMPARE(boxes_.size(), 0);
    }

    // The position as chord books print it and the place in the list, beside
    // the nut, once the board's own keys have been used; they follow every
    // step, and a shape has a position but no place.
    void positionAndPlaceOnTheBoard() {
        write("textura.bmp", bitmap(585, 129));
        write("C.apl",
              aplFile({"*мажор", "00 01 00 02 03 99", "03 05 05 05 03 99", "08 08 09 10 10 08",
                       "00 01 05 02 03 99", "08 05 05 05 07 08", "08 10 10 09 08 08", "*"}));
        start();
        pick(f_->ComboBox1, 0);
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);  // the step buttons alone print nothing
        QCOMPARE(f_->board()->legend(), QStringList());
        QCOMPARE(onlyPictureBesideTheNut(), QString());

        const QRect positionPlate(0, 143, 29, 20), placePlate(0, 220, 29, 43);
        QTest::keyClick(f_->BitBtn3, Qt::Key_PageDown);  // from position III to V
        QCOMPARE(f_->model().FingeringIndex, 4);
        QCOMPARE(f_->board()->legend(), (QStringList{"V", QStringLiteral("5 из 6")}));
        QVERIFY(whitePixels(positionPlate) > 50);
        QVERIFY(whitePixels(placePlate) > 50);
        struct Step {
            QPushButton* button;
            QStringList legend;
        };
        const Step steps[] = {
            {f_->BitBtn3, {"VIII", QStringLiteral("6 из 6")}},
            {f_->BitBtn2, {"V", QStringLiteral("5 из 6")}},
            {f_->BitBtn2, {QStringLiteral("4 из 6")}},  // position I: no numeral
        };
        for (const Step& s : steps) {
            QTest::mouseClick(s.button, Qt::LeftButton);
            QCOMPARE(f_->board()->legend(), s.legend);
        }
        QCOMPARE(whitePixels(positionPlate), 0);
        clickCell(1, 7);  // 07 01 05 02 03 99: position I still
        QCOMPARE(f_->board()->legend(), QStringList());
        clickCell(2, 9);  // 07 09 05 02 03 99
        QCOMPARE(f_->board()->legend(), QStringList{"II"});
        QCOMPARE(whitePixels(placePlate), 0);
        pick(f_->ComboBox2, 1);  // a chord without fingerings
        QCOMPARE(f_->board()->legend(), QStringList());
        QCOMPARE(boxes_.size(), 0);
    }

    // Until the user has used the board's own functions, it prints nothing new:
    // in every state that the lists, the step buttons, the naming mode, the
    // note ruler, the fret fields and the failures leave, the nut's wood shows
    // the picture alone and the strip under the board the window alone.
    void untouchedBoardPrintsNothingNew() {
        struct Row {
            const char* name;
            std::function<void()> prepare;  // before the start
            std::function<void()> act;
        };
        const auto chord = [this] { pick(f_->ComboBox1, 0); };
        const Row rows[] = {
            {"start", [] {}, [] {}},
            {"chord chosen", [] {}, chord},
            {"chord chosen in USA mode", [] {},
             [&] {
                 QTest::mouseClick(f_->BitBtn4, Qt::LeftButton);
                 chord();
             }},
            {"Next and Previous", [] {},
             [&] {
                 chord();
                 QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
                 QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
                 QTest::mouseClick(f_->BitBtn2, Qt::LeftButton);
             }},
            {"note ruler", [] { write("t_europa.bmp", bitmap(585, 129)); },
             [&] {
                 chord();
                 QTest::mouseClick(f_->Button1, Qt::LeftButton);
             }},
            {"naming mode", [] {}, [&] { QTest::mouseClick(f_->BitBtn4, Qt::LeftButton); }},
            {"typed fingering", [] {},
             [&] {
                 f_->Edit1->setFocus();
                 type("000100020399");
             }},
            {"no fretboard picture", [] { QFile::remove("textura.bmp"); }, chord},
            {"malformed line",
             [] {
                 write("C.apl", aplFile({"*мажор", "03 03 03 03 03 03", "01 0x", "*"}));
             },
             [&] {
                 chord();
                 QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
             }},
        };
        for (const Row& row : rows) {
            write("textura.bmp", bitmap(585, 129));
            write("C.apl", aplFile({"*мажор", "03 05 05 05 03 99", "00 01 00 02 03 99",
                                    "08 08 09 10 10 08", "*"}));
            row.prepare();
            if (f_ != nullptr)
                restart();
            else
                start();
            row.act();
            QCOMPARE(QString::fromLatin1(row.name) + ": " + onlyPictureBesideTheNut(),
                     QString::fromLatin1(row.name) + ": ");
            QVERIFY2(f_->findChild<QWidget*>(QStringLiteral("BoardHint"))->isHidden(), row.name);
        }
    }

    // The hint under the board shows while the pointer moves over the board, not
    // when the window merely appears under a pointer at rest; a screen reader
    // reads it as the board's help. The board shows the pointing hand.
    void hintWhileThePointerMoves() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "*"}));
        start();
        auto* hint = f_->findChild<ladoris::Label*>(QStringLiteral("BoardHint"));
        QVERIFY(hint != nullptr);
        const QString text =
            QStringLiteral("Щелчок — прижать струну, правая кнопка — меню, F5 — сыграть");
        QCOMPARE(hint->text(), text);
        QCOMPARE(spoken(f_->ImageTexture, QAccessible::Help), text);
        QCOMPARE(f_->ImageTexture->toolTip(), QString());
        for (QWidget* part : QList<QWidget*>{f_->ImageTexture, f_->Image3, f_->ImageX6})
            QCOMPARE(part->cursor().shape(), Qt::PointingHandCursor);

        // The window appears under the pointer: it enters, and may be told of the
        // place once more, but does not move.
        const QPoint rest(100, 50);
        QEnterEvent enter(rest, f_->ImageTexture->mapTo(f_, rest),
                          f_->ImageTexture->mapToGlobal(rest));
        QApplication::sendEvent(f_->ImageTexture, &enter);
        QTest::mouseMove(f_->ImageTexture, rest);
        QVERIFY(hint->isHidden());
        // It moves: the hint, in the strip under the board right of the "6".
        QTest::mouseMove(f_->ImageTexture, rest + QPoint(5, 0));
        QVERIFY(hint->isVisible());
        QVERIFY(hint->x() > f_->Label4->geometry().right());
        QVERIFY(hint->y() >= 265 && hint->geometry().bottom() < f_->Memo1->y());
        // Over a mark it stays; off the board it goes.
        pick(f_->ComboBox1, 0);
        QTest::mouseMove(f_->Image2, QPoint(5, 5));
        QVERIFY(hint->isVisible());
        QTest::mouseMove(f_->BitBtn1, QPoint(5, 5));
        QVERIFY(hint->isHidden());
        // Drawn for a left-handed player, at the mirror of its place.
        f_->leftHandedAction()->trigger();
        QTest::mouseMove(f_->ImageTexture, rest);
        QTest::mouseMove(f_->ImageTexture, rest + QPoint(0, 5));
        QCOMPARE(hint->x(), 585 - 72 - hint->width());
        QVERIFY(hint->geometry().right() < f_->Label4->x());
    }
};

QTEST_MAIN(BoardTest)
#include "board_test.moc"
