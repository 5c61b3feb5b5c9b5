// The tuner window driven as a user would, with SDL's disk driver writing what
// sounds into a file that the tests read back.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "platform/audio/wavedevice.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "tests/platform/audio/wavfixture.h"
#include "tests/tuner/form2_fixture.h"
#include "tuner/form2.h"
#include "tuner/shadowlabel.h"

using form2fixture::Arrangement;
using form2fixture::arrangement;
using form2fixture::click;
using form2fixture::createWindow;
using form2fixture::kIdle;
using form2fixture::kPlaying;
using wavfixture::kFrames;

using diskaudio::deliverPosted;

class Form2Test : public TunerWindowTest {
    Q_OBJECT
  private:
    // Turns of the event loop in which a receiver that replays on every notice
    // at once would be told again each time.
    static void turnEventLoop() {
        for (int turn = 0; turn < 100; ++turn) {
            QCoreApplication::processEvents();
        }
    }
    // Lets the tone run until it has ended `n` times (each end starts it again).
    static bool repeat(QSignalSpy& notices, int n) {
        return QTest::qWaitFor([&] { return notices.count() >= n; }, 10000);
    }
    // Picks the string with the arrow keys on the closed list.
    static void choose(int index) {
        auto* list = Form2->ComboBoxNote;
        while (list->itemIndex() < index) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        while (list->itemIndex() > index) {
            QTest::keyClick(list, Qt::Key_Up);
        }
    }

    // The stretches of sound written since the device was last opened; every
    // one must be the tone `k`, whole and from its beginning, but the last one,
    // which Stop may have cut.
    int repetitionsOf(int k) const {
        const auto runs = wavfixture::runs(wavfixture::readSamples(out_));
        for (size_t i = 0; i < runs.size(); ++i) {
            const auto& r = runs[i];
            if (r.tone != k || r.from != 0 || !r.intact ||
                (i + 1 < runs.size() && r.length != kFrames)) {
                qWarning("run %zu: tone %d from %d length %d intact %d", i, r.tone, r.from,
                         r.length, r.intact);
                return -1;
            }
        }
        return static_cast<int>(runs.size());
    }

  private slots:
    // Created hidden and idle, on the first string, with the device open on
    // "1.wav" and silent.
    void startsIdleOnFirstString() {
        {
            ladoris::UserSettings settings;
            const TForm2 unmade(settings);  // no string is chosen before the creation handler
            QCOMPARE(unmade.ComboBoxNote->itemIndex(), -1);
        }
        createWindow();
        QCOMPARE(Form2->objectName(), QString("Form2"));
        QCOMPARE(Form2->windowTitle(), QString::fromUtf8("Насройка гитары"));
        QCOMPARE(Form2->ComboBoxNote->count(), 6);
        QCOMPARE(Form2->ComboBoxNote->itemText(5), QString::fromUtf8("6 струна"));
        QCOMPARE(Form2->ComboBoxNote->text(), QString::fromUtf8("1 струна"));
        QCOMPARE(Form2->RxLabel1->text(), QString::fromUtf8("Выбор струны:"));
        QCOMPARE(arrangement(), kIdle);
        // The look: DejaVu Sans 11 pixels, bold in the list and the label; the
        // pointing hand and a glyph of two images on each button.
        QCOMPARE(Form2->font().family(), QString("DejaVu Sans"));
        QCOMPARE(Form2->font().pixelSize(), 11);
        QVERIFY(!Form2->font().bold());
        for (QWidget* w :
             {static_cast<QWidget*>(Form2->ComboBoxNote), static_cast<QWidget*>(Form2->RxLabel1)}) {
            QCOMPARE(w->font().family(), QString("DejaVu Sans"));
            QCOMPARE(w->font().pixelSize(), 11);
            QVERIFY(w->font().bold());
        }
        QCOMPARE(Form2->ComboBoxNote->cursor().shape(), Qt::PointingHandCursor);
        for (ladoris::GlyphButton* b : {Form2->PlayBtn, Form2->StopBtn, Form2->CloseBtn}) {
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(b->enabledGlyph().size(), QSize(32, 32));
            QCOMPARE(b->disabledGlyph().size(), QSize(32, 32));
        }
        QVERIFY(!Form2->windowIcon().isNull());
        QVERIFY(QTest::qWaitFor([] { return QApplication::focusWidget() == Form2->ComboBoxNote; },
                                1000));
        QCOMPARE(Form2->MCIEx->fileName(), std::string("1.wav"));
        QVERIFY(Form2->MCIEx->isOpen());
        deliverPosted();  // the open's notice comes and changes nothing
        QVERIFY(!Form2->FPlaying);
        QVERIFY(!Form2->MCIEx->isPlaying());
        QCOMPARE(Form2->MCIEx->position(), 0u);
        QVERIFY(errors_.isEmpty());
    }

    // The chosen string's tone plays from its beginning, again and again, until
    // Stop; after Stop nothing follows, not even from the interrupted play's
    // notice.
    void playLoopsChosenToneUntilStop() {
        createWindow();
        choose(3);
        char expected[260] = "4.wav";
        QVERIFY(std::memcmp(Form2->FWaveName, expected, sizeof expected) == 0);
        QSignalSpy notices(Form2->MCIEx, &ladoris::WaveDevice::notify);
        click(Form2->PlayBtn);
        QVERIFY(Form2->FPlaying);
        QCOMPARE(arrangement(), kPlaying);
        QVERIFY(!Form2->PlayBtn->disabledGlyph().isNull());
        QVERIFY(repeat(notices, 3));
        click(Form2->StopBtn);
        QCOMPARE(arrangement(), kIdle);
        QVERIFY(!Form2->FPlaying);
        QVERIFY(!Form2->MCIEx->isOpen());
        const qint64 written = QFileInfo(out_).size();
        deliverPosted();  // the interrupted play's notice
        QVERIFY(!Form2->MCIEx->isOpen());
        QCOMPARE(QFileInfo(out_).size(), written);
        QVERIFY(errors_.isEmpty());
        const int reps = repetitionsOf(4);
        QVERIFY2(reps >= 3, qPrintable(QString::number(reps)));
    }

    // For screen readers: the list is labelled by the caption above it, and Play
    // and Stop, turning themselves off from the keyboard, hand the focus to each
    // other instead of leaving the window without one.
    void keyboardAndScreenReader() {
        createWindow();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Form2->ComboBoxNote);
        const auto labels = list->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->object(), Form2->RxLabel1);
        QCOMPARE(QAccessible::queryAccessibleInterface(Form2)->role(), QAccessible::Dialog);

        Form2->PlayBtn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form2->PlayBtn, Qt::Key_Space);
        QCOMPARE(arrangement(), kPlaying);
        QCOMPARE(QApplication::focusWidget(), Form2->StopBtn);
        QTest::keyClick(Form2->StopBtn, Qt::Key_Space);
        QCOMPARE(arrangement(), kIdle);
        QCOMPARE(QApplication::focusWidget(), Form2->PlayBtn);
        QVERIFY(errors_.isEmpty());
    }

    // A choice made while idle changes nothing until Play, which opens the new
    // file.
    void idleChoiceTakesEffectOnPlay() {
        createWindow();
        choose(1);
        QCOMPARE(Form2->MCIEx->fileName(), std::string("1.wav"));
        QVERIFY(!Form2->MCIEx->isPlaying());
        QSignalSpy notices(Form2->MCIEx, &ladoris::WaveDevice::notify);
        deliverPosted();
        notices.clear();  // the notice of the open at creation
        click(Form2->PlayBtn);
        QVERIFY(repeat(notices, 2));
        click(Form2->StopBtn);
        QVERIFY(repetitionsOf(2) >= 2);

        const qint64 written = QFileInfo(out_).size();
        choose(5);
        deliverPosted();
        QCOMPARE(QFileInfo(out_).size(), written);  // the device was not touched
        QVERIFY(!Form2->MCIEx->isOpen());
        notices.clear();  // the interrupted play's notice
        click(Form2->PlayBtn);
        QVERIFY(repeat(notices, 2));
        click(Form2->StopBtn);
        QVERIFY(repetitionsOf(6) >= 2);
        QVERIFY(errors_.isEmpty());
    }

    // The close box only hides the window: a tone goes on, and showing the
    // window again shows it playing; Stop works as usual. Idle, Close keeps the
    // chosen string.
    void closingHidesOnly() {
        createWindow();
        choose(4);
        click(Form2->CloseBtn);
        QVERIFY(Form2->isHidden());
        Form2->showForm();
        QCOMPARE(Form2->ComboBoxNote->itemIndex(), 4);
        QCOMPARE(arrangement(), kIdle);

        QSignalSpy notices(Form2->MCIEx, &ladoris::WaveDevice::notify);
        click(Form2->PlayBtn);
        QVERIFY(Form2->close());
        QVERIFY(Form2->isHidden());
        QVERIFY(repeat(notices, 3));
        QVERIFY(Form2->FPlaying);
        Form2->showForm();
        QCOMPARE(arrangement(), kPlaying);
        click(Form2->StopBtn);
        QCOMPARE(arrangement(), kIdle);
        QVERIFY(repetitionsOf(5) >= 3);
        QVERIFY(errors_.isEmpty());
    }

    void unplayableToneOnPlay_data() {
        QTest::addColumn<QByteArray>("content");  // of "3.wav"; null: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray()
                                 << "Cannot open wave file \"3.wav\": File not found.";
        wavfixture::Format slow;
        slow.rate = 1;
        QTest::newRow("1 Hz") << wavfixture::wavFile(slow, {}, 0)
                              << "Cannot open wave file \"3.wav\": sample rate of 1 Hz, not "
                                 "between 8000 and 192000 Hz.";
        QTest::newRow("cut off") << wavfixture::wavBytes(3).chopped(100)
                                 << "Cannot open wave file \"3.wav\": cut off inside its sound "
                                    "data.";
    }
    // A tone that cannot be played, on Play: the error box, Stop the only
    // enabled control; Stop then reports that no device is open and brings
    // back the Idle arrangement. Once the file is mended, Play plays it.
    void unplayableToneOnPlay() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QVERIFY(QFile::rename(path("3.wav"), path("3.gone")));
        if (!content.isNull()) {
            QVERIFY(wavfixture::writeFile(path("3.wav"), content));
        }
        createWindow();
        choose(2);
        click(Form2->PlayBtn);
        QCOMPARE(errors_, QStringList{message});
        QCOMPARE(arrangement(), (Arrangement{false, true, false, false}));
        QVERIFY(!Form2->FPlaying);
        QVERIFY(!Form2->MCIEx->isOpen());

        click(Form2->StopBtn);
        QCOMPARE(errors_.size(), 2);
        QCOMPARE(errors_[1], QString("No MCI device open."));
        QCOMPARE(arrangement(), kIdle);
        QFile::remove(path("3.wav"));
        QVERIFY(QFile::rename(path("3.gone"), path("3.wav")));
        click(Form2->PlayBtn);
        QVERIFY(Form2->FPlaying);
        click(Form2->StopBtn);
        QCOMPARE(errors_.size(), 2);
    }

    // Play, Stop and Play again before the event loop runs: the notice of the
    // play that Stop cut short arrives while the second play runs, and its
    // replay takes that play's notice over. One notice, then quiet until the
    // tone ends, not a notice and a replay in every turn of the event loop.
    void playStopPlayInOneBatchDoesNotSpin() {
        QVERIFY(QFile::rename(path("6.wav"), path("6.short")));
        QVERIFY(wavfixture::writeFile(path("6.wav"), wavfixture::wavBytes(6, 44100)));  // 1 s
        createWindow();
        choose(5);
        QSignalSpy notices(Form2->MCIEx, &ladoris::WaveDevice::notify);
        deliverPosted();
        notices.clear();  // the notice of the open at creation
        Form2->PlayBtnClick();
        Form2->StopBtnClick();
        Form2->PlayBtnClick();
        QCOMPARE(notices.count(), 0);
        turnEventLoop();  // the one-second tone does not end meanwhile
        QCOMPARE(notices.count(), 1);
        QVERIFY(Form2->FPlaying);
        QVERIFY(Form2->MCIEx->isPlaying());
        click(Form2->StopBtn);
        QCOMPARE(arrangement(), kIdle);
        QVERIFY(errors_.isEmpty());
        QVERIFY(QFile::remove(path("6.wav")));
        QVERIFY(QFile::rename(path("6.short"), path("6.wav")));
    }

    // "1.wav" missing at start-up: an error box while the window is created,
    // then Play and Stop both enabled; the first Play reports that no device is
    // open and leaves the Idle arrangement; the next one plays.
    void missingFirstToneAtStartup() {
        QVERIFY(QFile::rename(path("1.wav"), path("1.gone")));
        createWindow();
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].startsWith("Cannot open wave file \"1.wav\""), qPrintable(errors_[0]));
        QCOMPARE(arrangement(), (Arrangement{true, true, true, true}));

        click(Form2->PlayBtn);
        QCOMPARE(errors_.size(), 2);
        QCOMPARE(errors_[1], QString("No MCI device open."));
        QCOMPARE(arrangement(), kIdle);
        QVERIFY(!Form2->FPlaying);

        QVERIFY(QFile::rename(path("1.gone"), path("1.wav")));
        QSignalSpy notices(Form2->MCIEx, &ladoris::WaveDevice::notify);
        click(Form2->PlayBtn);
        QCOMPARE(errors_.size(), 2);
        QCOMPARE(arrangement(), kPlaying);
        QVERIFY(repeat(notices, 2));
        click(Form2->StopBtn);
        QVERIFY(repetitionsOf(1) >= 2);
    }

    // A "1.wav" that is no wave: the start-up reads the file only, so no box
    // comes then; Play decodes it and shows the decoder's text.
    void brokenFirstToneShowsOnPlay() {
        QVERIFY(QFile::rename(path("1.wav"), path("1.good")));
        QVERIFY(wavfixture::writeFile(path("1.wav"), "RIFF????WAVEjunk"));
        createWindow();
        QVERIFY(errors_.isEmpty());
        QCOMPARE(arrangement(), kIdle);
        QVERIFY(Form2->MCIEx->isOpen());

        click(Form2->PlayBtn);
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(!errors_[0].startsWith("Cannot open wave file"), qPrintable(errors_[0]));
        QCOMPARE(arrangement(), (Arrangement{false, true, false, false}));
        QVERIFY(!Form2->MCIEx->isOpen());
        QVERIFY(QFile::remove(path("1.wav")));
        QVERIFY(QFile::rename(path("1.good"), path("1.wav")));
    }

    // The window closes its device when it goes, so a playing tone stops.
    void destroyingWindowStopsTone() {
        createWindow();
        click(Form2->PlayBtn);
        QVERIFY(QTest::qWaitFor([] { return Form2->MCIEx->position() > 0; }, 5000));
        delete Form2;
        Form2 = nullptr;
        const qint64 written = QFileInfo(out_).size();
        deliverPosted();
        QCOMPARE(QFileInfo(out_).size(), written);
        QVERIFY(errors_.isEmpty());
    }
};

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
