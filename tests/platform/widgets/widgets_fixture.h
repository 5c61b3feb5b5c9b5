// What the platform widgets' tests share: the includes, a catcher of error
// boxes, Alt with a letter, and a list of roots.
#pragma once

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

namespace widgets_test {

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
inline void altKey(QWidget* window, char16_t letter) {
    const QString text(QChar{letter});
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key(QChar(letter).toUpper().unicode()), text,
                        Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key(QChar(letter).toUpper().unicode()), text,
                        Qt::AltModifier);
}

inline ComboBox* makeCombo(QWidget* parent) {
    auto* combo = new ComboBox(parent);
    combo->addItems({"C", "C# (Db)", "D", "D# (Eb)", "E"});
    return combo;
}

}  // namespace widgets_test

using namespace widgets_test;
