// The wave device when a tone cannot be played: files it refuses, the sample
// rates it takes, an audio library or output that cannot be had, no descriptor
// left. Against SDL's disk driver, as wavedevice_test.cpp.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/audio/wavedevice.h"
#include "platform/audio/wavefile.h"
#include "tests/platform/audio/errorof.h"
#include "wavfixture.h"

using ladoris::WaveDevice;

class WaveDeviceFailureTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;
    QString out_;

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  private slots:
    void initTestCase() { QVERIFY(wavfixture::setUpToneDir(dir_, 1, &out_)); }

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
        // Refused from the header, before SDL reserves or decodes anything.
        const QString rate =
            "Cannot open wave file \"%1.wav\": sample rate of %2 Hz, not between "
            "8000 and 192000 Hz";
        QTest::newRow("1 Hz, no samples") << "rate1.wav" << rate.arg("rate1").arg(1);
        QTest::newRow("10 Hz, no samples") << "rate10.wav" << rate.arg("rate10").arg(10);
        QTest::newRow("7999 Hz") << "rate7999.wav" << rate.arg("rate7999").arg(7999);
        QTest::newRow("192001 Hz") << "rate192001.wav" << rate.arg("rate192001").arg(192001);
        QTest::newRow("claims 4 GB of data")
            << "claims4gb.wav"
            << "Cannot open wave file \"claims4gb.wav\": cut off inside its sound data";
        QTest::newRow("cut off inside its data")
            << "cut.wav"
            << "Cannot open wave file \"cut.wav\": cut off inside its sound data";
        QTest::newRow("17 MiB of ADPCM: 68 MiB decoded")
            << "adpcm.wav"
            << "Cannot open wave file \"adpcm.wav\": longer than 64 MiB once decoded";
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
            QVERIFY(big.resize(qint64(ladoris::kMaxWaveFileBytes) + 1));  // sparse
        }
        for (quint32 r : {1u, 10u, 7999u, 192001u}) {
            wavfixture::Format f;
            f.rate = r;
            const QByteArray data = r < 100 ? QByteArray() : QByteArray(4, 1);
            QVERIFY(wavfixture::writeFile(path(qPrintable(QString("rate%1.wav").arg(r))),
                                          wavfixture::wavFile(f, data, quint32(data.size()))));
        }
        QVERIFY(wavfixture::writeFile(path("claims4gb.wav"),
                                      wavfixture::wavFile({}, QByteArray(4, 1), 0xFFFFFFF0u)));
        QVERIFY(wavfixture::writeFile(path("cut.wav"), wavfixture::wavBytes(1).chopped(20)));
        if (name == "adpcm.wav") {
            // IMA ADPCM, mono, blocks of 1024 bytes holding 2041 samples each.
            wavfixture::Format f{0x11, 1,    44100,
                                 4,    1024, wavfixture::le16(2) + wavfixture::le16(2041)};
            const QByteArray data(17 * 1024 * 1024, '\0');
            QVERIFY(wavfixture::writeFile(path("adpcm.wav"),
                                          wavfixture::wavFile(f, data, quint32(data.size()))));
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
        QFile::remove(path("adpcm.wav"));
    }

    void acceptedRates_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("8000 Hz mono") << 8000 << 1;
        QTest::newRow("44100 Hz mono") << 44100 << 1;
        QTest::newRow("192000 Hz stereo") << 192000 << 2;
    }
    // Every accepted rate gets an output buffer of a few milliseconds, so a
    // close, which waits for the buffer being played, returns at once.
    void acceptedRates() {
        QFETCH(int, rate);
        QFETCH(int, channels);
        const int frames = WaveDevice::bufferFrames(rate);
        QVERIFY2(frames * 1000.0 / rate <= 8.0, qPrintable(QString::number(frames)));
        QVERIFY(frames * 1000.0 / rate >= 4.0);
        wavfixture::Format f;
        f.rate = quint32(rate);
        f.channels = quint16(channels);
        f.blockAlign = quint16(2 * channels);
        QVERIFY(wavfixture::writeFile(
            path("rate.wav"),
            wavfixture::wavFile(f, QByteArray(400 * f.blockAlign, 1), 400u * f.blockAlign)));
        WaveDevice d;
        d.setFileName("rate.wav");
        d.open();
        QCOMPARE(d.length(), 400u);
        d.setWait(true);
        d.play();
        QCOMPARE(d.position(), 400u);
        d.close();
    }

    void unusableLibrary_data() {
        QTest::addColumn<QString>("soname");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing function")
            << QString(FAKE_SDL)
            << QString("Cannot use the audio library %1: no SDL_ClearError").arg(FAKE_SDL);
        QTest::newRow("missing library") << "libno-such-audio.so.0"
                                         << "Cannot load the audio library libno-such-audio.so.0";
    }
    // A library that cannot be used is tried once: it is closed again at once,
    // and every open after that reports the same text without loading it anew.
    void unusableLibrary() {
        QFETCH(QString, soname);
        QFETCH(QString, expected);
        qunsetenv("FAKE_SDL_LOADS");
        const QByteArray name = soname.toLocal8Bit();
        ladoris::SdlLibrary library(name.constData());
        QVERIFY(!library.loaded());
        QVERIFY2(QString::fromStdString(library.error()).startsWith(expected),
                 library.error().c_str());
        QVERIFY(::dlopen(name.constData(), RTLD_NOW | RTLD_NOLOAD) == nullptr);
        WaveDevice d(library);
        d.setFileName("1.wav");
        for (int play = 0; play < 2; ++play) {
            const QString message = errorOf([&] { d.open(); });
            QVERIFY2(message.startsWith(expected), qPrintable(message));
            QVERIFY(!d.isOpen());
        }
        QCOMPARE(qgetenv("FAKE_SDL_LOADS"), QByteArray(soname == FAKE_SDL ? "1" : ""));
    }

    // Without a descriptor for its end-of-play signal the device could never
    // replay: the open fails and says why; a later open works.
    void noDescriptorForEndSignal() {
        WaveDevice d;
        d.setFileName("1.wav");
        rlimit old{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &old) == 0);
        int highest = 0;
        if (DIR* dir = ::opendir("/proc/self/fd")) {
            while (const dirent* e = ::readdir(dir)) {
                highest = std::max(highest, std::atoi(e->d_name));
            }
            ::closedir(dir);
        }
        rlimit tight = old;
        tight.rlim_cur = rlim_t(highest) + 1;
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &tight) == 0);
        std::vector<int> held;  // every free descriptor below the limit
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
            held.push_back(fd);
        }
        const QString message = errorOf([&] { d.open(); });
        for (int fd : held) {
            ::close(fd);
        }
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &old) == 0);
        QCOMPARE(message, QString("Cannot open the audio device: Too many open files"));
        QVERIFY(!d.isOpen());
        d.open();
        QVERIFY(d.isOpen());
    }

    // Without a usable audio output the open reports SDL's text (an open that
    // does not wait: the play), and a later device works once output is there
    // again.
    void noAudioOutput() {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        {
            WaveDevice d;
            d.setFileName("1.wav");
            // SDL's text names the driver it could not start.
            const QString message = errorOf([&] { d.open(); });
            QVERIFY2(message.contains("no-such-driver"), qPrintable(message));
            QVERIFY(!d.isOpen());
            d.setWait(false);
            d.open();
            QVERIFY(d.isOpen());
            const QString onPlay = errorOf([&] { d.play(); });
            QVERIFY2(onPlay.contains("no-such-driver"), qPrintable(onPlay));
            QVERIFY(!d.isOpen());
        }
        qputenv("SDL_AUDIODRIVER", "disk");
        WaveDevice d;
        d.setFileName("1.wav");
        d.open();
        QVERIFY(d.isOpen());
    }
};

QTEST_GUILESS_MAIN(WaveDeviceFailureTest)
#include "wavedevice_failures_test.moc"
