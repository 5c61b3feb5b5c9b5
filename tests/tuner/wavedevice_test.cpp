// The wave device against SDL's disk driver: what it writes to the output file
// shows exactly which samples sounded.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/audio/wavedevice.h"
#include "platform/core/error.h"
#include "wavfixture.h"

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
    static QString errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const ladoris::Error& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    static int kindAt(const QSignalSpy& spy, int i) { return spy.at(i).at(0).toInt(); }

  private slots:
    void initTestCase() { QVERIFY(wavfixture::setUpToneDir(dir_, 3, &out_)); }

    // An open that does not wait reads the file and nothing more: SDL is not
    // loaded before the first command that needs the output. (First, so that
    // no other test has loaded SDL yet.)
    void openWithoutWaitLeavesOutputForPlay() {
        const auto sdlLoaded = [] {
            return ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr;
        };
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
        QCOMPARE(d.position(), d.length());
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
            QCOMPARE(d.position(), d.length());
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
        QTest::qWait(50);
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
        QTest::qWait(150);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(d.position(), stoppedAt);

        d.setWait(true);
        d.setNotify(false);
        d.play();  // returns at the end of the tone
        QCOMPARE(d.position(), d.length());
        d.close();
        const auto r = outputRuns();
        QCOMPARE(r.size(), size_t(2));
        QCOMPARE(r[0].from, 0);
        QCOMPARE(r[0].length, int(stoppedAt));
        QCOMPARE(r[1].from, int(stoppedAt));
        QCOMPARE(r[0].length + r[1].length, kFrames);
        QVERIFY(r[0].intact && r[1].intact);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
    }

    // The options apply to the next command that reaches the device only.
    void optionsAreOneShot() {
        WaveDevice d;
        QSignalSpy spy(&d, &WaveDevice::notify);
        d.setFileName("1.wav");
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
        QTest::qWait(50);
        QCOMPARE(spy.count(), 2);

        d.setNotify(true);
        d.stop();
        d.stop();
        QTest::qWait(50);
        QCOMPARE(spy.count(), 3);

        // A play asking for a notice supersedes one that is still owed; a play
        // without one aborts it.
        d.play();
        d.play();
        QTest::qWait(5);
        d.setNotify(false);
        d.play();
        QTest::qWait(250);
        QCOMPARE(spy.count(), 5);
        QCOMPARE(kindAt(spy, 3), int(WaveDevice::Superseded));
        QCOMPARE(kindAt(spy, 4), int(WaveDevice::Aborted));
    }

    void failures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");  // start of the message; empty: SDL's own
        QTest::newRow("missing") << "9.wav"
                                 << "Cannot open wave file \"9.wav\": File not found";
        QTest::newRow("not a wave") << "bad.wav"
                                    << "";
        QTest::newRow("fifo") << "fifo.wav"
                              << "Cannot open wave file \"fifo.wav\": not a regular";
        QTest::newRow("directory") << "dir.wav"
                                   << "Cannot open wave file \"dir.wav\"";
        QTest::newRow("too large") << "big.wav"
                                   << "Cannot open wave file \"big.wav\": larger";
        QTest::newRow("no data") << "empty.wav"
                                 << "";
    }
    // A failed open raises the player's or SDL's text and leaves no device open,
    // even when one was open before it.
    void failures() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QVERIFY(wavfixture::writeFile(path("bad.wav"), "RIFF????WAVEjunk"));
        QVERIFY(wavfixture::writeFile(path("empty.wav"), ""));
        ::mkfifo(path("fifo.wav").toLocal8Bit().constData(), 0600);
        QDir(dir_.path()).mkpath("dir.wav");
        {
            QFile big(path("big.wav"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(qint64(WaveDevice::kMaxFileBytes) + 1));  // sparse
        }

        WaveDevice d;
        QSignalSpy spy(&d, &WaveDevice::notify);
        d.setFileName("1.wav");
        d.open();
        d.setFileName(name.toLatin1().constData());
        d.setNotify(true);
        const QString message = errorOf([&] { d.open(); });
        QVERIFY(!message.isEmpty());
        if (expected.isEmpty()) {
            QVERIFY2(!message.startsWith("Cannot open"), qPrintable(message));
        } else {
            QVERIFY2(message.startsWith(expected), qPrintable(message));
        }
        QVERIFY(!d.isOpen());
        QCOMPARE(errorOf([&] { d.play(); }), QString("No MCI device open"));
        QCOMPARE(errorOf([&] { d.stop(); }), QString("No MCI device open"));
        QCOMPARE(errorOf([&] { d.close(); }), QString());
        QFile::remove(path("big.wav"));
    }

    // Names are matched without regard to case, as every data file.
    void fileNameIgnoresCase() {
        QVERIFY(wavfixture::writeFile(path("7.WAV"), wavfixture::wavBytes(7)));
        WaveDevice d;
        d.setFileName("7.wav");
        d.open();
        QCOMPARE(d.length(), static_cast<unsigned>(kFrames));
    }

    // Without a usable audio output the open reports SDL's text (an open that
    // does not wait: the play), and a later device works once output is there
    // again.
    void noAudioOutput() {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        {
            WaveDevice d;
            d.setFileName("1.wav");
            const QString message = errorOf([&] { d.open(); });
            QVERIFY(!message.isEmpty());
            QVERIFY(!d.isOpen());
            d.setWait(false);
            d.open();
            QVERIFY(d.isOpen());
            QCOMPARE(errorOf([&] { d.play(); }), message);
            QVERIFY(!d.isOpen());
        }
        qputenv("SDL_AUDIODRIVER", "disk");
        WaveDevice d;
        d.setFileName("1.wav");
        d.open();
        QVERIFY(d.isOpen());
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
        p.start(QStringLiteral(TUNER_PLAY_HELPER), {QStringLiteral("1.wav")});
        QVERIFY(p.waitForStarted(5000));
        QVERIFY(QTest::qWaitFor(
            [&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 5000));
        QCOMPARE(p.readLine().trimmed(), QByteArray("playing"));
        QTest::qWait(200);  // a few repetitions
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(p.processId()), sig);
        QVERIFY(p.waitForFinished(1000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    }
};

QTEST_GUILESS_MAIN(WaveDeviceTest)
#include "wavedevice_test.moc"
