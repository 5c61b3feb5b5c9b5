// The main window driven as the user drives it: keys on the lists, clicks on
// the buttons, typing into the fret fields. Every test runs in a fresh
// temporary working directory with its own small data files. The tables of the
// main window's behaviour are the model's (tests/model); these check that the
// window shows what the model answers and hands each event to it.
#pragma once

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
#include "platform/widgets/usersettings.h"
#include "theory/theory.h"
#include "tuner/form2.h"
#include "tuner/shadowlabel.h"
#include "ui/form1.h"
#include "ui/form3.h"

using fixtures::aplFile;
using fixtures::bitmap;
using fixtures::write;

namespace ui_test {

struct Box {
    QString title;
    QString text;
};

inline const QString kShowRuler = QStringLiteral("Показать нотную линейку");
inline const QString kHideRuler = QStringLiteral("Скрыть нотную линейку");

inline QString textOf(const QWidget* w) {
    return w->property("text").toString();
}

// What a screen reader reads of a control. (The change events that make it
// read again need a platform with accessibility; tests/app/accessibility checks
// them.)
inline QString spoken(QObject* object, QAccessible::Text what) {
    return QAccessible::queryAccessibleInterface(object)->text(what);
}

// Alt with a (Cyrillic) letter, as the keyboard sends it.
inline void altKey(QWidget* window, char16_t letter) {
    const QString text(QChar{letter});
    const auto key = Qt::Key(QChar(letter).toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, window, key, text, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, window, key, text, Qt::AltModifier);
}

}  // namespace ui_test

using namespace ui_test;

class MainWindowTest : public QObject {
    Q_OBJECT
  protected:
    QTemporaryDir config_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString oldDir_;
    QList<Box> boxes_;
    TForm1* f_ = nullptr;
    // The settings the windows are made with, read afresh at each start.
    std::unique_ptr<ladoris::UserSettings> settings_;

    // Makes the windows as the program body does, runs the creation handler and
    // shows the main window, active; in a data folder of `tuning`, whose other
    // tunings are found or made in `places`.
    void start(const ladoris::tunings::Places& places = {},
               const ladoris::OpenPitch& tuning = ladoris::kStandardTuning) {
        settings_ = std::make_unique<ladoris::UserSettings>();
        Form1 = f_ = new TForm1(tuning, *settings_, places);
        ladoris::guarded([] { Form1->FormCreate(); });
        Form3 = new TForm3;
        f_->show();
        f_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f_));
    }

    // Steps through a list with the arrow keys, as a user does, to `index`.
    void pick(ladoris::ComboBox* list, int index) {
        for (int i = 0; i < 40 && list->itemIndex() != index; ++i) {
            QTest::keyClick(list, list->itemIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        QCOMPARE(list->itemIndex(), index);
    }

    // Types into whatever control has the focus, one key at a time.
    void type(const QString& text) {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target != nullptr);
            QTest::keyClick(target, c.toLatin1());
        }
    }

    QStringList memo2Lines() const { return f_->Memo2->lines(); }

    // A click on the board at a string and fret (0: the nut), right-handed.
    void clickCell(int string, int fret) {
        const int x = fret == 0 ? 20 : 35 * fret + 38;
        QTest::mouseClick(f_->ImageTexture, Qt::LeftButton, {},
                          f_->ImageTexture->mapFrom(f_, QPoint(x, 153 + 20 * (string - 1))));
    }

    QList<ladoris::PictureBox*> fingers() const {
        return {f_->Image1, f_->Image2, f_->Image3, f_->Image4, f_->Image5, f_->Image6};
    }
    QList<ladoris::PictureBox*> mutes() const {
        return {f_->ImageX1, f_->ImageX2, f_->ImageX3, f_->ImageX4, f_->ImageX5, f_->ImageX6};
    }

    // The marks as one text: for each string "x" (hidden), "X" (mute mark) or
    // the finger mark's left edge; e.g. "63 98 98 133 x X".
    QString marks() const {
        QStringList out;
        for (int k = 0; k < 6; ++k) {
            if (!mutes()[k]->isHidden()) {
                out << (fingers()[k]->isHidden() ? "X" : "X+finger");
            } else {
                out << (fingers()[k]->isHidden() ? QStringLiteral("x")
                                                 : QString::number(fingers()[k]->x()));
            }
        }
        return out.join(' ');
    }

  protected slots:
    // The user's settings go to a folder of the test's own, emptied before each
    // test.
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    }

    void init() {
        QDir(config_.path()).removeRecursively();
        QDir().mkpath(config_.path());
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
        boxes_.clear();
        ladoris::setErrorBoxHandler([this](const QString& title, const QString& text) {
            boxes_.append({title, text});
        });
        write("textura.bmp", bitmap(30, 20));
    }

    void cleanup() {
        delete Form3;
        Form3 = nullptr;
        delete Form2;
        Form2 = nullptr;
        delete f_;
        Form1 = f_ = nullptr;
        ladoris::setErrorBoxHandler(nullptr);
        QDir::setCurrent(oldDir_);
        dir_.reset();
    }
};
