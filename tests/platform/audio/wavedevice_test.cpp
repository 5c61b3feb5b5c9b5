// The wave device against SDL's disk driver: what it writes to the output file
// shows exactly which samples sounded.
#include <signal.h>

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/audio/wavedevice.h"
#include "tests/platform/audio/diskaudio.h"
#include "tests/platform/audio/wavfixture.h"

using ladoris::WaveDevice;
using wavfixture::kFrames;

class WaveDeviceTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;
    QString out_;

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    std::vector<wavfixture::Run> outputRuns() const {
        return wavfixture::runs(wavfixture::readSamples(out_));
    }
    static int kindAt(const QSignalSpy& spy, int i) { return spy.at(i).at(0).toInt(); }
    // Waits until the output has gone on by `bytes` more (SDL's disk driver
    // writes through a buffer, so its file grows by some kilobytes at a time).
    bool outputGoesOn(qint64 bytes) const {
        const qint64 from = QFileInfo(out_).size();
        return QTest::qWaitFor([&] { return QFileInfo(out_).size() >= from + bytes; }, 5000);
    }

  private slots:
    void initTestCase() {
        QVERIFY(wavfixture::setUpToneDir(dir_, 3, &out_));
        // One second: long enough not to end while a test waits a little.
        QVERIFY(wavfixture::writeFile(path("long.wav"), wavfixture::wavBytes(1, 44100)));
    }

    // An open that does not wait reads the file and nothing more: SDL is not
    // loaded before the first command that needs the output. (First, so that
    // no other test has loaded SDL yet.)
    void openWithoutWaitLeavesOutputForPlay() {
        using diskaudio::sdlLoaded;
        QVERIFY(!sdlLoaded());
        WaveDevice d;
        QSignalSpy spy(&d, &WaveDevice::notify);
        d.setFileName("1.wav");
        d.setWait(false);
        d.setNotify(true);
        d.open();
        QVERIFY(d.isOpen());
        QCOMPARE(d.position(), 0u);
        d.stop();
        QVERIFY(QTest::qWaitFor([&] { return spy.count() == 1; }, 1000));
        QCOMPARE(kindAt(spy, 0), int(WaveDevice::Successful));
        QVERIFY(!sdlLoaded());

        d.setNotify(false);
        d.play();
        QVERIFY(sdlLoaded());
        QVERIFY(QTest::qWaitFor([&] { return !d.isPlaying(); }, 2000));
        QCOMPARE(d.position(), unsigned(kFrames));
        d.close();
        const auto r = outputRuns();
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(r[0].tone, 1);
        QCOMPARE(r[0].from, 0);
        QCOMPARE(r[0].length, kFrames);
    }

    // Play asks for a notice by default and does not wait; the notice comes from
    // the event loop once the tone has ended, and a play from the end first goes
    // back to the start.
    void playRunsToEndAndReplaysFromStart() {
        WaveDevice d;
        QSignalSpy spy(&d, &WaveDevice::notify);
        d.setFileName("2.wav");
        d.open();
        QVERIFY(d.isOpen());
        QCOMPARE(d.position(), 0u);
        QCOMPARE(d.length(), static_cast<unsigned>(kFrames));
        for (int round = 1; round <= 2; ++round) {
            d.play();
            QCOMPARE(spy.count(), round - 1);  // no notice inside the command
            QVERIFY(QTest::qWaitFor([&] { return spy.count() == round; }, 2000));
            QCOMPARE(kindAt(spy, round - 1), int(WaveDevice::Successful));
            QCOMPARE(d.position(), unsigned(kFrames));
        }
        d.close();
        QVERIFY(!d.isOpen());
        const auto r = outputRuns();
        QCOMPARE(r.size(), size_t(2));
        for (const auto& run : r) {
            QCOMPARE(run.tone, 2);
            QCOMPARE(run.from, 0);
            QCOMPARE(run.length, kFrames);
            QVERIFY(run.intact);
        }
        diskaudio::deliverPosted();
        QCOMPARE(spy.count(), 2);  // open and close at their defaults: no notice
    }

    // Stop cuts the play short; its notice, "aborted", comes only after stop has
    // returned. A later play goes on from where the tone stopped.
    void stopAbortsAndPlayResumes() {
        WaveDevice d;
        QSignalSpy spy(&d, &WaveDevice::notify);
        d.setFileName("3.wav");
        d.open();
        d.play();
        QVERIFY(QTest::qWaitFor([&] { return d.position() > 0; }, 2000));
        d.stop();
        QVERIFY(!d.isPlaying());
        QCOMPARE(spy.count(), 0);
        const unsigned stoppedAt = d.position();
        QVERIFY(stoppedAt > 0 && stoppedAt < d.length());
        QVERIFY(QTest::qWaitFor([&] { return spy.count() == 1; }, 1000));
        QCOMPARE(kindAt(spy, 0), int(WaveDevice::Aborted));
        QVERIFY(outputGoesOn(16 * 1024));  // in silence, some 180 ms
        QCOMPARE(spy.count(), 1);
        QCOMPARE(d.position(), stoppedAt);

        d.setWait(true);
        d.setNotify(false);
        d.play();  // returns at the end of the tone
        QCOMPARE(d.position(), unsigned(kFrames));
        d.close();
        const auto r = outputRuns();
        QCOMPARE(r.size(), size_t(2));
        QCOMPARE(r[0].from, 0);
        QCOMPARE(r[0].length, int(stoppedAt));
        QCOMPARE(r[1].from, int(stoppedAt));
        QCOMPARE(r[0].length + r[1].length, kFrames);
        QVERIFY(r[0].intact && r[1].intact);
        diskaudio::deliverPosted();
        QCOMPARE(spy.count(), 1);
    }

    // The options apply to the next command that reaches the device only.
    void optionsAreOneShot() {
        WaveDevice d;
        QSignalSpy spy(&d, &WaveDevice::notify);
        d.setFileName("long.wav");
        d.setNotify(true);
        d.setWait(false);
        d.open();
        QCOMPARE(spy.count(), 0);
        QVERIFY(QTest::qWaitFor([&] { return spy.count() == 1; }, 1000));
        QCOMPARE(kindAt(spy, 0), int(WaveDevice::Successful));

        // An open of an open device: the close takes up the options, the open
        // itself runs at its defaults.
        d.setNotify(true);
        d.open();
        diskaudio::deliverPosted();
        QCOMPARE(spy.count(), 2);

        d.setNotify(true);
        d.stop();
        d.stop();
        diskaudio::deliverPosted();
        QCOMPARE(spy.count(), 3);

        // A play asking for a notice supersedes one that is still owed; a play
        // without one aborts it.
        d.play();
        d.play();
        d.setNotify(false);
        d.play();
        diskaudio::deliverPosted();
        QCOMPARE(spy.count(), 5);
        QCOMPARE(kindAt(spy, 3), int(WaveDevice::Superseded));
        QCOMPARE(kindAt(spy, 4), int(WaveDevice::Aborted));
    }

    // A receiver that plays again on every notice, as the tuner does: a second
    // play supersedes the first, and the superseded notice's replay takes the
    // running play's notice over instead of superseding it again. One notice,
    // not one per turn of the event loop.
    void replayOnNoticeDoesNotSpin() {
        WaveDevice d;
        int notices = 0;
        connect(&d, &WaveDevice::notify, &d, [&] {
            ++notices;
            d.play();
        });
        d.setFileName("long.wav");
        d.open();
        d.play();
        d.play();
        QCOMPARE(notices, 0);
        // A spinning receiver would be told once in every turn of the event
        // loop; the one-second tone does not end meanwhile.
        for (int turn = 0; turn < 100; ++turn) {
            QCoreApplication::processEvents();
        }
        QCOMPARE(notices, 1);
        QVERIFY(d.isPlaying());
        d.close();
    }

    // Names are matched without regard to case, as every data file.
    void fileNameIgnoresCase() {
        QVERIFY(wavfixture::writeFile(path("7.WAV"), wavfixture::wavBytes(7)));
        WaveDevice d;
        d.setFileName("7.wav");
        d.open();
        QCOMPARE(d.length(), static_cast<unsigned>(kFrames));
    }

    void signalsEndPlayingProcess_data() {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    // SDL takes none of the process's signals: a process that plays still ends
    // on SIGTERM and SIGINT.
    void signalsEndPlayingProcess() {
        QFETCH(int, sig);
        QProcess p;
        p.setWorkingDirectory(dir_.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString heard = path("helper.raw");
        QFile::remove(heard);
        env.insert("SDL_DISKAUDIOFILE", heard);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TUNER_PLAY_HELPER), {QStringLiteral("1.wav")});
        QVERIFY(p.waitForStarted(5000));
        QVERIFY(QTest::qWaitFor(
            [&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 5000));
        QCOMPARE(p.readLine().trimmed(), QByteArray("playing"));
        // A few repetitions.
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(heard).size() >= 3 * kFrames * 2; }, 5000));
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(p.processId()), sig);
        QVERIFY(p.waitForFinished(1000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    }
};

QTEST_GUILESS_MAIN(WaveDeviceTest)
#include "wavedevice_test.moc"
