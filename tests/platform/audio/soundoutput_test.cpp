// The player of rendered sound against SDL's disk driver: what the sources
// render is what the driver's file holds, sample for sample.
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>

#include "platform/audio/soundoutput.h"
#include "platform/audio/wavedevice.h"
#include "tests/platform/audio/errorof.h"
#include "wavfixture.h"

using ladoris::SoundOutput;

namespace {

// A sine of `hertz` at `amplitude` from phase 0, rounded to a value of the given
// parity (odd never reads as silence): the sample at `i` of the sound is known
// without the player.
std::int16_t sineAt(std::size_t i, double hertz, double amplitude, bool odd) {
    const double x = amplitude * std::sin(2 * M_PI * hertz * double(i) / SoundOutput::kRate) / 2;
    return static_cast<std::int16_t>(2 * std::lround(x) + (odd ? 1 : 0));
}

// A sine that lasts `frames`, or until a fade asked for has run its `fadeFrames`
// down to silence.
class SineSource : public ladoris::PcmSource {
  public:
    SineSource(double hertz, bool odd, std::size_t frames)
        : hertz_(hertz), odd_(odd), frames_(frames) {}
    static constexpr std::size_t kFadeFrames = 441;  // 10 ms
    static constexpr double kAmplitude = 10000;

    std::size_t render(std::int16_t* out, std::size_t frames) override {
        std::size_t n = 0;
        for (; n < frames && at_ < frames_; ++n, ++at_) {
            double gain = 1;
            if (fadeFrom_ != SIZE_MAX) {
                if (at_ >= fadeFrom_ + kFadeFrames) {
                    break;
                }
                gain = 1 - double(at_ - fadeFrom_) / kFadeFrames;
            }
            out[n] = sineAt(at_, hertz_, kAmplitude * gain, odd_);
        }
        rendered_ += n;
        return n;
    }
    void fadeOut() override { fadeFrom_ = at_; }

    std::atomic<std::size_t> rendered_{0};

  private:
    double hertz_;
    bool odd_;
    std::size_t frames_;
    std::size_t at_ = 0;
    std::size_t fadeFrom_ = SIZE_MAX;
};

}  // namespace

class SoundOutputTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    static bool grows(const QString& file, qint64 bytes) {
        const qint64 from = QFileInfo(file).size();
        return QTest::qWaitFor([&] { return QFileInfo(file).size() >= from + bytes; }, 5000);
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
    }

    // A second play fades the first out, and the second follows at once: the
    // first sine runs down to silence with no jump larger than a sine's own
    // step, and the second starts on the very next sample and plays whole.
    void secondPlayFadesTheFirstThenFollows() {
        const QString out = path("fade.raw");
        qputenv("SDL_DISKAUDIOFILE", out.toLocal8Bit());
        constexpr double kFirstHz = 441, kSecondHz = 882;
        constexpr std::size_t kSecondFrames = 4410;
        auto first = std::make_unique<SineSource>(kFirstHz, true, SIZE_MAX);
        auto second = std::make_unique<SineSource>(kSecondHz, false, kSecondFrames);
        SineSource* a = first.get();
        SineSource* b = second.get();
        std::size_t aFrames = 0;  // the sources go with the player
        {
            SoundOutput output;
            output.play(std::move(first));
            QVERIFY(output.isPlaying());
            QVERIFY(QTest::qWaitFor([&] { return a->rendered_ > 2000; }, 5000));
            output.play(std::move(second));
            QVERIFY(QTest::qWaitFor([&] { return !output.isPlaying(); }, 5000));
            QCOMPARE(b->rendered_.load(), kSecondFrames);
            aFrames = a->rendered_;
        }  // the device is closed, its file complete
        const std::vector<int16_t> s = wavfixture::readSamples(out);
        std::size_t start = 0;
        while (start < s.size() && s[start] == 0) {
            ++start;
        }
        QVERIFY(start + aFrames + kSecondFrames <= s.size());
        for (std::size_t i = 0; i < aFrames; ++i) {
            QVERIFY2(s[start + i] % 2 != 0, qPrintable(QString::number(i)));
        }
        QVERIFY(std::abs(s[start + aFrames - 1]) < 100);  // faded out
        for (std::size_t i = 0; i < kSecondFrames; ++i) {
            QCOMPARE(s[start + aFrames + i], sineAt(i, kSecondHz, SineSource::kAmplitude, false));
        }
        // The largest step of either sine is 2 pi f / rate of its amplitude.
        const double maxStep = 2 * M_PI * kSecondHz / SoundOutput::kRate * SineSource::kAmplitude;
        for (std::size_t i = start + 1; i < start + aFrames + kSecondFrames; ++i) {
            QVERIFY2(std::abs(s[i] - s[i - 1]) <= maxStep + 2, qPrintable(QString::number(i)));
        }
    }

    // The tuner's tone has a device of its own: it sounds on while rendered
    // sound plays beside it. (The disk driver takes each device's file name at
    // its open.)
    void tunerToneKeepsPlaying() {
        QVERIFY(QDir::setCurrent(dir_.path()));
        QVERIFY(wavfixture::writeFile(path("1.wav"), wavfixture::wavBytes(1, 44100)));
        qputenv("SDL_DISKAUDIOFILE", path("tone.raw").toLocal8Bit());
        ladoris::WaveDevice tone;
        tone.setFileName("1.wav");
        tone.open();
        tone.play();
        qputenv("SDL_DISKAUDIOFILE", path("sound.raw").toLocal8Bit());
        SoundOutput output;
        auto source = std::make_unique<SineSource>(441, true, 4410);
        SineSource* s = source.get();
        output.play(std::move(source));
        QVERIFY(QTest::qWaitFor([&] { return s->rendered_ == 4410; }, 5000));
        QVERIFY(tone.isPlaying());
        QVERIFY(grows(path("tone.raw"), 8192));
    }

    void noOutput_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QString>("file");      // the disk driver's output file
        QTest::addColumn<QString>("expected");  // part of SDL's text
        QTest::newRow("no such driver")
            << QByteArray("no-such-driver") << QString() << "no-such-driver";
        QTest::newRow("output cannot be opened")
            << QByteArray("disk") << path("no-such-folder/out.raw") << "no-such-folder/out.raw";
    }
    // Without an audio output, play raises SDL's text and plays nothing; once
    // there is one again, the same player plays.
    void noOutput() {
        QFETCH(QByteArray, driver);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        qputenv("SDL_AUDIODRIVER", driver);
        qputenv("SDL_DISKAUDIOFILE", file.toLocal8Bit());
        SoundOutput output;
        const QString message =
            errorOf([&] { output.play(std::make_unique<SineSource>(441, true, 441)); });
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY(!output.isPlaying());

        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", path("again.raw").toLocal8Bit());
        output.play(std::make_unique<SineSource>(441, true, 441));
        QVERIFY(QTest::qWaitFor([&] { return !output.isPlaying(); }, 5000));
    }

    // Without the audio library every play says so, and the library is not
    // tried again.
    void noAudioLibrary() {
        ladoris::SdlLibrary library("libno-such-audio.so.0");
        SoundOutput output(library);
        for (int play = 0; play < 2; ++play) {
            const QString message =
                errorOf([&] { output.play(std::make_unique<SineSource>(441, true, 441)); });
            QVERIFY2(message.startsWith("Cannot load the audio library libno-such-audio.so.0: "),
                     qPrintable(message));
        }
    }
};

QTEST_GUILESS_MAIN(SoundOutputTest)
#include "soundoutput_test.moc"
