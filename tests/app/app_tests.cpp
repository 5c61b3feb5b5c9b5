// The program body: window creation order, start-up failures, and the end of
// the program when the main window closes while the other windows are shown.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/program.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "tuner/form2.h"
#include "ui/form1.h"
#include "ui/form3.h"

class AppTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    QString oldDir_;

    // Runs the program in an empty working directory; `whileRunning` runs once
    // the message loop has started.
    int run(const std::function<void()>& whileRunning) {
        QTimer::singleShot(0, whileRunning);
        // Should a check above fail, the program still ends.
        QTimer::singleShot(10000, [] {
            if (Form1 != nullptr)
                Form1->close();
        });
        return ladoris::runProgram(*qApp);
    }

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void cleanup() {
        ladoris::setErrorBoxHandler(nullptr);
        QDir::setCurrent(oldDir_);
    }

    void startUpAndExitWhileOtherWindowsAreShown_data() {
        QTest::addColumn<bool>("byExitButton");
        QTest::newRow("exit button") << true;
        QTest::newRow("title bar") << false;
    }

    void startUpAndExitWhileOtherWindowsAreShown() {
        QFETCH(bool, byExitButton);
        QStringList boxes;
        bool mainShownAtFirstBox = true;
        ladoris::setErrorBoxHandler([&](const QString&, const QString& text) {
            if (boxes.isEmpty())
                mainShownAtFirstBox = Form1 != nullptr && Form1->isVisible();
            boxes << text;
        });
        bool checked = false;
        const int code = run([&] {
            QVERIFY(Form1 && Form2 && Form3);
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            QVERIFY(Form2->isHidden() && Form3->isHidden());
            QCOMPARE(QApplication::focusWidget(), Form1->ComboBox1);
            Form1->BitBtn5->click();
            Form1->BitBtn6->click();
            QVERIFY(Form2->isVisible() && Form3->isVisible());
            // Closing the other windows leaves the program running.
            Form3->close();
            Form3->BitBtn1->click();
            Form1->BitBtn6->click();
            checked = true;
            if (byExitButton) {
                Form1->BitBtn1->click();
            } else {
                Form1->close();
            }
        });
        QVERIFY(checked);
        QCOMPARE(code, 0);
        QVERIFY(Form1 == nullptr && Form2 == nullptr && Form3 == nullptr);
        // The missing fretboard picture is reported before the main window shows.
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(boxes.first(), QStringLiteral("Cannot open file textura.bmp."));
        QVERIFY(!mainShownAtFirstBox);
    }
};

QTEST_MAIN(AppTest)
#include "app_tests.moc"
