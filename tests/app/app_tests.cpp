// The program body: window creation order, start-up failures, and the end of
// the program when the main window closes while the other windows are shown.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/program.h"
#include "platform/audio/wavedevice.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/lineedit.h"
#include "platform/widgets/memo.h"
#include "tests/platform/audio/diskaudio.h"
#include "tuner/form2.h"
#include "ui/form1.h"
#include "ui/form3.h"

class AppTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    QTemporaryDir userData_;
    std::unique_ptr<QTemporaryDir> config_;  // the user's settings, afresh for each test
    QString oldDir_;
    // No shipped data unless a test gives it, so that the program stays in the
    // working directory whatever is installed on the machine.
    ladoris::tunings::Places places_;

    // Runs the program in an empty working directory; `whileRunning` runs once
    // the message loop has started.
    int run(const std::function<void()>& whileRunning) {
        QTimer::singleShot(0, whileRunning);
        // Should a check above fail, the program still ends.
        QTimer::singleShot(10000, [] {
            if (Form1 != nullptr)
                Form1->close();
        });
        return ladoris::runProgram(*qApp, places_);
    }

  private slots:
    void init() {
        QVERIFY(dir_.isValid() && userData_.isValid());
        config_ = std::make_unique<QTemporaryDir>();
        QVERIFY(config_->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        places_ = {std::nullopt, userData_.path().toStdString()};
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

    // Started in a folder without data, the program works in the shipped
    // standard folder as if started there: no error box, the standard library
    // shown; started in a folder with some of its data, it stays there.
    void startedWithoutDataWorksInTheStandardFolder_data() {
        QTest::addColumn<QString>("file");  // put into the working directory, empty
        QTest::newRow("empty folder") << QString();
        QTest::newRow("a fingering file") << QStringLiteral("c.APL");
    }

    void startedWithoutDataWorksInTheStandardFolder() {
        QFETCH(QString, file);
        const auto removeFile = qScopeGuard([&] {
            if (!file.isEmpty())
                QFile::remove(dir_.filePath(file));
        });
        if (!file.isEmpty()) {
            QFile out(dir_.filePath(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
        }
        places_.standard = std::filesystem::path(LADORIS_DATA_DIR);
        QStringList boxes;
        ladoris::setErrorBoxHandler([&](const QString&, const QString& text) { boxes << text; });
        QString workedIn;
        int fingerings = 0;
        const int code = run([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            workedIn = QDir::currentPath();
            QTest::keyClick(Form1->ComboBox1, Qt::Key_Down);  // C major
            fingerings = Form1->Memo2->lineCount();
            Form1->BitBtn1->click();
        });
        QCOMPARE(code, 0);
        if (file.isEmpty()) {
            QCOMPARE(QDir(workedIn).canonicalPath(), QDir(LADORIS_DATA_DIR).canonicalPath());
            QCOMPARE(boxes, QStringList());
            QVERIFY(fingerings > 0);
        } else {
            QCOMPARE(QDir(workedIn).canonicalPath(), QDir(dir_.path()).canonicalPath());
            QVERIFY(boxes.contains(QStringLiteral("Cannot open file textura.bmp.")));
        }
        QCOMPARE(QDir(userData_.path()).isEmpty(), true);  // nothing made
    }

    // The tuning and the capo chosen in one run are where the next run starts,
    // from a folder without data as from the desktop's menu entry: in the drop
    // D folder, its title saying so, the capo on.
    void theLastTuningAndCapoAtTheNextStart() {
        QVERIFY(QDir(dir_.path()).isEmpty());
        places_.standard = std::filesystem::path(LADORIS_DATA_DIR);
        QStringList boxes;
        ladoris::setErrorBoxHandler([&](const QString&, const QString& text) { boxes << text; });
        int code = run([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            QCOMPARE(Form1->windowTitle(), QStringLiteral("Ладорис"));
            Form1->findChild<QAction*>("TuningAction_drop-d")->trigger();
            Form1->findChild<QAction*>("CapoAction2")->trigger();
            Form1->BitBtn1->click();
        });
        QCOMPARE(code, 0);
        QVERIFY(QDir::setCurrent(dir_.path()));  // started again where it was started
        QString workedIn;
        QString title;
        QString ruler;
        QString tunerString6;
        code = run([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            workedIn = QDir::currentPath();
            title = Form1->windowTitle();
            Form1->Button1->click();
            ruler = Form1->Button1->accessibleDescription();
            tunerString6 = QString::number(Form2->tuning()[5]);
            Form1->BitBtn1->click();
        });
        QCOMPARE(code, 0);
        QCOMPARE(QDir(workedIn).canonicalPath(),
                 QDir(QStringLiteral(LADORIS_DATA_DIR "/drop-d")).canonicalPath());
        QCOMPARE(title, QStringLiteral("Ладорис — Drop D, каподастр 2"));
        // The ruler names what sounds: D2 two frets up is E; the tuner keeps D2.
        QVERIFY2(ruler.contains(QStringLiteral("струна 6: открытая E,")), qPrintable(ruler));
        QCOMPARE(tunerString6, QStringLiteral("38"));
        QCOMPARE(boxes, QStringList());
        QVERIFY(QDir(userData_.path()).isEmpty());  // a shipped tuning: nothing made
    }

    // In the program's look, a list opens below its control with the set number
    // of rows, and a pick there is the user's change.
    void listsOpenBelowWithTheirRows() {
        ladoris::setErrorBoxHandler([](const QString&, const QString&) {});  // no pictures here
        const int code = run([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            auto* list = Form1->ComboBox2;
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->itemIndex(), 0);
            QTest::keyClick(list, Qt::Key_F4);
            QAbstractItemView* view = list->view();
            QTRY_VERIFY(view->isVisible());
            QVERIFY(view->window()->y() >= list->mapToGlobal(QPoint(0, list->height())).y() - 2);
            QCOMPARE(view->viewport()->height(), 19 * 13);
            QTest::keyClick(view, Qt::Key_Down);
            QCOMPARE(list->itemIndex(), 1);
            QCOMPARE(Form1->ComboBox1->text(), QStringLiteral("C"));
            QTest::keyClick(view, Qt::Key_Escape);
            QTRY_VERIFY(!view->isVisible());
            Form1->BitBtn1->click();
        });
        QCOMPARE(code, 0);
    }

    // The program speaks Russian in Qt's own texts too, where Qt's
    // translations are installed: the result field's context menu.
    void qtsOwnTextsInRussian() {
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qtbase_ru.qm"))) {
            QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
        }
        ladoris::setErrorBoxHandler([](const QString&, const QString&) {});  // no pictures here
        QString copy;
        const int code = run([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            std::unique_ptr<QMenu> menu(Form1->Edit7->createStandardContextMenu());
            for (const QAction* action : menu->actions()) {
                if (action->text().startsWith(QStringLiteral("&К"))) {
                    copy = action->text().section(u'\t', 0, 0);
                }
            }
            Form1->BitBtn1->click();
        });
        QCOMPARE(code, 0);
        QCOMPARE(copy, QStringLiteral("&Копировать"));
    }

    // The program reads the folder's tuning file at start-up: the note ruler's
    // spoken description names the strings' open notes in that tuning, and a
    // file it cannot read is said once, in an error box, with standard tuning.
    void theFoldersTuningAtStartUp_data() {
        QTest::addColumn<QByteArray>("file");  // empty: no tuning file
        QTest::addColumn<QString>("opens");    // string 6 first
        QTest::addColumn<QString>("message");  // the start of the tuning's error box
        QTest::newRow("none") << QByteArray() << "E A D G H E" << QString();
        QTest::newRow("drop D") << QByteArray("D2 A2 D3 G3 B3 E4\n") << "D A D G H E" << QString();
        QTest::newRow("DADGAD") << QByteArray("# DADGAD\r\nD2 A2 D3 G3 A3 D4\r\n") << "D A D G A D"
                                << QString();
        QTest::newRow("open G, a semitone down")
            << QByteArray("C#2 F#2 C#3 F#3 A#3 C#4") << "C# F# C# F# A# C#" << QString();
        QTest::newRow("unknown note")
            << QByteArray("X2 A2 D3 G3 B3 E4\n") << "E A D G H E"
            << "Cannot read the tuning in tuning.txt: unknown note \"X2\"";
        QTest::newRow("five pitches") << QByteArray("D2 A2 D3 G3 B3\n") << "E A D G H E"
                                      << "Cannot read the tuning in tuning.txt: a tuning is six";
    }

    void theFoldersTuningAtStartUp() {
        QFETCH(QByteArray, file);
        QFETCH(QString, opens);
        QFETCH(QString, message);
        QFile::remove(dir_.filePath("tuning.txt"));
        const auto removeFile = qScopeGuard([this] { QFile::remove(dir_.filePath("tuning.txt")); });
        if (!file.isEmpty()) {
            QFile out(dir_.filePath("tuning.txt"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(file), file.size());
        }
        QStringList tuningBoxes;
        ladoris::setErrorBoxHandler([&](const QString&, const QString& text) {
            if (text.startsWith("Cannot read the tuning"))  // the pictures are missing here too
                tuningBoxes << text;
        });
        QString described;
        const int code = run([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            QTest::mouseClick(Form1->Button1, Qt::LeftButton);
            described = Form1->Button1->accessibleDescription();
            Form1->BitBtn5->click();  // the tuner takes the tuning as it is, with no second box
            Form1->BitBtn1->click();
        });
        QCOMPARE(code, 0);
        QStringList found;  // "струна 1: открытая E, лады …", string 1 first
        for (const QString& part : described.split(QStringLiteral(". "))) {
            if (part.startsWith(QStringLiteral("струна ")))
                found.prepend(part.section(QStringLiteral("открытая "), 1).section(',', 0, 0));
        }
        QCOMPARE(found.join(' '), opens);
        if (message.isEmpty()) {
            QCOMPARE(tuningBoxes, QStringList());
        } else {
            QCOMPARE(tuningBoxes.size(), 1);
            QVERIFY2(tuningBoxes[0].startsWith(message), qPrintable(tuningBoxes[0]));
            QVERIFY(tuningBoxes[0].endsWith(QStringLiteral("; standard tuning is used.")));
        }
    }

    // A whole session on the shipped data (chords, browsing, the note ruler in
    // both naming modes, identification, a tone played and stopped) leaves the
    // working directory exactly as it was.
    void aSessionWritesNothing() {
        const QDir data(QStringLiteral(LADORIS_DATA_DIR));
        for (const QString& name : data.entryList(QDir::Files)) {
            QVERIFY(QFile::copy(data.filePath(name), dir_.filePath(name)));
        }
        const auto snapshot = [this] {
            QStringList entries;
            QDirIterator it(dir_.path(),
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo info(it.next());
                entries << info.filePath() + QLatin1Char(' ') + QString::number(info.size()) +
                               QLatin1Char(' ') +
                               QString::number(info.lastModified().toMSecsSinceEpoch());
            }
            entries.sort();
            return entries;
        };
        const QStringList before = snapshot();
        QCOMPARE(before.size(), data.entryList(QDir::Files).size());
        QStringList boxes;
        ladoris::setErrorBoxHandler([&](const QString&, const QString& text) { boxes << text; });
        const int code = run([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            QTest::keyClick(Form1->ComboBox1, Qt::Key_Down);
            QTest::keyClick(Form1->ComboBox2, Qt::Key_Down);
            QVERIFY(Form1->Memo2->lineCount() > 1);
            Form1->BitBtn3->click();
            Form1->Button1->click();
            Form1->BitBtn4->click();
            Form1->Button1->click();
            Form1->Edit1->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
            for (const QChar c : QStringLiteral("00102030099")) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            }
            QVERIFY(!Form1->Edit7->text().isEmpty());
            Form1->BitBtn5->click();
            QTest::mouseClick(Form2->PlayBtn, Qt::LeftButton);
            QTRY_VERIFY(Form2->MCIEx->isPlaying());
            QTest::mouseClick(Form2->StopBtn, Qt::LeftButton);
            Form1->BitBtn1->click();
        });
        QCOMPARE(code, 0);
        QCOMPARE(boxes, QStringList());
        QCOMPARE(snapshot(), before);
    }

    // The tuner listens to an input that stalls (a FIFO whose writer writes no
    // more): once the stall shows, the main window is closed, and the program
    // ends within a second, not waiting for the audio thread stuck in its
    // read, which the writer keeps stuck until the program has ended.
    void stalledInputDoesNotHoldTheProgram() {
        std::vector<float> e2(48000);
        for (std::size_t i = 0; i < e2.size(); ++i) {
            const double t = 2 * M_PI * 82.41 * static_cast<double>(i) / 48000;
            e2[i] = static_cast<float>(0.3 * std::sin(t) + 0.2 * std::sin(2 * t));
        }
        diskaudio::StalledInput stalled(dir_.filePath("stalled.fifo"), e2);
        QVERIFY(stalled.isValid());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "disk");
        env.insert("SDL_DISKAUDIOFILEIN", dir_.filePath("stalled.fifo"));
        env.insert("SDL_DISKAUDIOFILE", "/dev/null");
        env.insert("XDG_CONFIG_HOME", dir_.path());
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QStringLiteral(LADORIS_DATA_DIR));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(STALLED_LISTEN), {});
        QVERIFY(program.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return program.canReadLine() || !program.isOpen(); }, 20000));
        QCOMPARE(program.readLine(), QByteArray("closing\n"));
        // It may have ended already, by the time the line is read.
        QVERIFY2(program.state() == QProcess::NotRunning || program.waitForFinished(1000),
                 "the program had not ended a second after the close");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(AppTest)
#include "app_tests.moc"
