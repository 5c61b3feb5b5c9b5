// The audio input against SDL's disk driver, which reads raw 32-bit float
// samples from SDL_DISKAUDIOFILEIN: what the file holds is what take() gives.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/audio/capturedevice.h"
#include "tests/platform/audio/diskaudio.h"
#include "tests/platform/audio/errorof.h"

using ladoris::CaptureDevice;

namespace {

constexpr int kRate = 48000;

// Sample `i` of the fed sound: exact in float, and never the silence after it.
float fed(std::size_t i) {
    return static_cast<float>(i % 1000 + 1) / 1024.0f;
}

std::vector<float> fedSound(std::size_t frames) {
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        s[i] = fed(i);
    }
    return s;
}

bool writeFed(const QString& path, std::size_t frames) {
    return diskaudio::writeInput(path, fedSound(frames));
}

}  // namespace

class CaptureDeviceTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qunsetenv("SDL_DISKAUDIODELAY");
    }

    // SDL is loaded by the first start, not before. (First, so that no other
    // test has loaded it.)
    void sdlIsLoadedByStart() {
        using diskaudio::sdlLoaded;
        CaptureDevice input;
        QVERIFY(!sdlLoaded());
        QVERIFY(writeFed(path("short.raw"), 1024));
        qputenv("SDL_DISKAUDIOFILEIN", path("short.raw").toLocal8Bit());
        input.start(kRate);
        QVERIFY(sdlLoaded());
        QVERIFY(input.isRunning());
    }

    // Every sample of the file arrives, in order, across several turns of the
    // ring, then silence; each signal stands for any number of buffers. The
    // driver is paced at five times the speed of sound, which leaves the test
    // a quarter of a second to take before the ring would be full.
    void fedSamplesArriveInOrder() {
        const std::size_t frames = 3 * CaptureDevice::kRingFrames + 1000;
        QVERIFY(writeFed(path("long.raw"), frames));
        qputenv("SDL_DISKAUDIOFILEIN", path("long.raw").toLocal8Bit());
        qputenv("SDL_DISKAUDIODELAY", "2");
        CaptureDevice input;
        std::vector<float> heard;
        connect(&input, &CaptureDevice::samplesArrived, &input, [&] { input.take(heard); });
        input.start(kRate);
        QVERIFY(QTest::qWaitFor([&] { return heard.size() >= frames + 2048; }, 10000));
        qunsetenv("SDL_DISKAUDIODELAY");
        input.stop();
        QCOMPARE(input.framesDropped(), 0u);
        for (std::size_t i = 0; i < frames; ++i) {
            QVERIFY2(heard[i] == fed(i), qPrintable(QString::number(i)));
        }
        QVERIFY(std::all_of(heard.begin() + frames, heard.end(), [](float s) { return s == 0; }));

        // What arrived before the stop can be taken, nothing after it.
        input.take(heard);
        std::vector<float> after;
        QCOMPARE(input.take(after), 0u);
    }

    // What arrives while the ring is full is dropped and counted; the ring
    // keeps the oldest samples.
    void fullRingDropsWhatArrives() {
        const std::size_t frames = CaptureDevice::kRingFrames + 20 * CaptureDevice::kBufferFrames;
        QVERIFY(writeFed(path("flood.raw"), frames));
        qputenv("SDL_DISKAUDIOFILEIN", path("flood.raw").toLocal8Bit());
        qputenv("SDL_DISKAUDIODELAY", "0");
        CaptureDevice input;
        input.start(kRate);
        QVERIFY(QTest::qWaitFor([&] { return input.framesArrived() >= frames; }, 10000));
        input.stop();
        qunsetenv("SDL_DISKAUDIODELAY");
        std::vector<float> heard;
        QCOMPARE(input.take(heard), CaptureDevice::kRingFrames);
        QCOMPARE(input.framesDropped(), input.framesArrived() - CaptureDevice::kRingFrames);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            QVERIFY2(heard[i] == fed(i), qPrintable(QString::number(i)));
        }
    }

    void failures_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QString>("file");      // the disk driver's input
        QTest::addColumn<QString>("expected");  // the start of the message, or a part of it
        QTest::newRow("no input device")
            << QByteArray("disk") << path("no-such.raw") << "Cannot open the audio input: ";
        QTest::newRow("no such driver")
            << QByteArray("no-such-driver") << QString() << "Cannot open the audio input: ";
    }
    // No input: start raises the reason with SDL's text and leaves the input
    // stopped; a later start with an input there works.
    void failures() {
        QFETCH(QByteArray, driver);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        qputenv("SDL_AUDIODRIVER", driver);
        qputenv("SDL_DISKAUDIOFILEIN", file.toLocal8Bit());
        CaptureDevice input;
        const QString message = errorOf([&] { input.start(kRate); });
        QVERIFY2(message.startsWith(expected), qPrintable(message));
        // SDL's part names what it could not open.
        QVERIFY2(message.contains(file.isEmpty() ? QString(driver) : file), qPrintable(message));
        QVERIFY(!input.isRunning());

        qputenv("SDL_AUDIODRIVER", "disk");
        QVERIFY(writeFed(path("short.raw"), 1024));
        qputenv("SDL_DISKAUDIOFILEIN", path("short.raw").toLocal8Bit());
        input.start(kRate);
        QVERIFY(input.isRunning());
    }

    // An input whose driver stops delivering (a FIFO whose writer writes no
    // more): the samples it brought, then stalled() once, and a stop that does
    // not wait for the audio thread stuck in its read; a new start works, and
    // the input left behind closes by itself once its driver lets go.
    void stalledInputIsLeftToClose() {
        diskaudio::StalledInput stalled(path("stalled.fifo"), fedSound(4 * 1024));
        QVERIFY(stalled.isValid());
        diskaudio::hear(path("stalled.fifo"));
        CaptureDevice input;
        QSignalSpy stalls(&input, &CaptureDevice::stalled);
        std::vector<float> heard;
        connect(&input, &CaptureDevice::samplesArrived, &input, [&] { input.take(heard); });
        input.start(kRate);
        QVERIFY(QTest::qWaitFor([&] { return stalls.count() == 1; }, 5000));
        QVERIFY(input.isStalled());
        QCOMPARE(heard.size(), std::size_t{4 * 1024});
        QCOMPARE(heard.back(), fed(4 * 1024 - 1));

        QElapsedTimer stopping;
        stopping.start();
        input.stop();
        QVERIFY2(stopping.elapsed() < 1000, qPrintable(QString::number(stopping.elapsed())));
        QVERIFY(!input.isRunning() && !input.isStalled());

        QVERIFY(writeFed(path("short.raw"), 1024));
        diskaudio::hear(path("short.raw"));
        input.start(kRate);
        QVERIFY(input.isRunning());
        stalled.end();
        heard.clear();
        QVERIFY(QTest::qWaitFor([&] { return heard.size() >= 1024; }, 5000));
        QCOMPARE(heard[1023], fed(1023));
        QCOMPARE(stalls.count(), 1);  // said once a stall
    }

    // Without the audio library every start says so.
    void noAudioLibrary() {
        ladoris::SdlLibrary library("libno-such-audio.so.0");
        CaptureDevice input(library);
        for (int start = 0; start < 2; ++start) {
            const QString message = errorOf([&] { input.start(kRate); });
            QVERIFY2(message.startsWith("Cannot load the audio library libno-such-audio.so.0: "),
                     qPrintable(message));
            QVERIFY(!input.isRunning());
        }
    }
};

QTEST_GUILESS_MAIN(CaptureDeviceTest)
#include "capturedevice_test.moc"
