// The tuner window's listening strip, driven as a user would: SDL's disk driver
// feeds what the input hears from a file of raw float samples, and writes what
// the tones play into another.

// The sound library's test sounds are in a namespace called "signals", which
// Qt's headers turn into a keyword: it is read, and named anew, before them.
#include "tests/sound/signals.h"
namespace sounds = signals;
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>

#include "platform/audio/capturedevice.h"
#include "platform/audio/wavedevice.h"
#include "platform/widgets/label.h"
#include "platform/widgets/usersettings.h"
#include "tests/platform/audio/sinemeasure.h"
#include "tests/platform/audio/wavfixture.h"
#include "tests/tuner/form2_fixture.h"
#include "tuner/shadowlabel.h"
#include "tuner/tuningmeter.h"

using form2fixture::arrangement;
using form2fixture::click;
using form2fixture::createWindow;
using form2fixture::kIdle;

namespace {

constexpr int kListenRate = ladoris::sound::kListenRate;

// A sine tone as 16-bit samples at `rate`, as the tones' files hold them.
QByteArray sineWave(double hertz, int frames, int rate) {
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const double v = 12000 * std::sin(2 * M_PI * hertz * i / rate);
        data += wavfixture::le16(static_cast<quint16>(static_cast<qint16>(std::lround(v))));
    }
    wavfixture::Format f;
    f.rate = static_cast<quint32>(rate);
    return wavfixture::wavFile(f, data, static_cast<quint32>(data.size()));
}

// E2 10 cents flat held as long as `seconds`: four partials, as raw floats.
std::vector<float> heldE2(double seconds) {
    const double f = 82.4068892282175 * std::exp2(-10 / 1200.0);
    std::vector<float> s(static_cast<std::size_t>(seconds * kListenRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = 2 * M_PI * f * static_cast<double>(i) / kListenRate;
        s[i] = static_cast<float>(0.3 * std::sin(t) + 0.2 * std::sin(2 * t) +
                                  0.1 * std::sin(3 * t) + 0.05 * std::sin(4 * t));
    }
    return s;
}

}  // namespace

class ListenTest : public TunerWindowTest {
    Q_OBJECT
  private:
    // What the input hears next: `samples` of raw float, then silence.
    void feed(const std::vector<float>& samples) {
        QVERIFY(diskaudio::writeInput(path("heard.raw"), samples));
        diskaudio::hear(path("heard.raw"));
    }
    static bool listening() { return Form2->ListenBtn->isChecked() && Form2->Capture->isRunning(); }
    // The toggle shows exactly what the window does.
    static bool consistent() {
        return Form2->ListenBtn->isChecked() == Form2->Capture->isRunning() &&
               Form2->Capture->isRunning() == Form2->tuner().listening();
    }

  private slots:
    void init() {
        TunerWindowTest::init();
        ladoris::UserSettings().setA4(int(ladoris::kDefaultA4));
        feed(std::vector<float>(kListenRate, 0.0f));
    }

    // The strip lies under the controls of old, which keep their places and
    // sizes; its controls follow them in the tab order. Nothing is heard yet.
    void stripUnderTheControls() {
        createWindow();
        const struct {
            QWidget* control;
            QRect place;
        } kept[] = {
            {Form2->PlayBtn, {5, 40, 46, 36}},
            {Form2->StopBtn, {50, 40, 46, 36}},
            {Form2->CloseBtn, {95, 40, 46, 36}},
            {Form2->ComboBoxNote, {4, 15, 136, 21}},
        };
        for (const auto& k : kept) {
            QCOMPARE(k.control->geometry(), k.place);
        }
        QCOMPARE(Form2->RxLabel1->pos(), QPoint(5, 0));
        QCOMPARE(Form2->width(), 147);
        const QRect strip(0, 84, 147, Form2->height() - 84);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Form2->ListenBtn, Form2->LabelNote, Form2->LabelCents, Form2->Meter,
                 Form2->LabelString, Form2->LabelA4, Form2->SpinA4}) {
            QVERIFY2(strip.contains(QRect(w->pos(), w->size().expandedTo({1, 1}))),
                     qPrintable(w->objectName()));
        }
        QCOMPARE(Form2->ListenBtn->text(), QString::fromUtf8("Слушать"));
        QVERIFY(Form2->ListenBtn->isCheckable() && !Form2->ListenBtn->isChecked());
        QCOMPARE(Form2->SpinA4->minimum(), 415);
        QCOMPARE(Form2->SpinA4->maximum(), 466);
        QCOMPARE(Form2->SpinA4->value(), int(ladoris::kDefaultA4));
        for (QLabel* l :
             {static_cast<QLabel*>(Form2->LabelNote), static_cast<QLabel*>(Form2->LabelCents),
              static_cast<QLabel*>(Form2->LabelString)}) {
            QVERIFY(l->text().isEmpty());
        }
        QVERIFY(!Form2->Meter->cents());
        QVERIFY(!Form2->Capture->isRunning());

        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->ComboBoxNote->setFocus(Qt::TabFocusReason);
        for (QWidget* next :
             std::initializer_list<QWidget*>{Form2->ListenBtn, Form2->Meter, Form2->SpinA4}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void readsThePluckedString_data() {
        QTest::addColumn<ladoris::OpenPitch>("tuning");
        QTest::addColumn<int>("string");
        QTest::addColumn<double>("detune");  // cents against the default A4
        QTest::addColumn<int>("a4");
        QTest::addColumn<QString>("note");
        QTest::addColumn<double>("cents");  // the reading expected
        QTest::addColumn<QString>("stringText");
        QTest::addColumn<QString>("words");  // the description, to the whole cent
        const ladoris::OpenPitch dropD = {64, 59, 55, 50, 45, 38};
        const int kA4 = int(ladoris::kDefaultA4);
        QTest::newRow("E2 10 cents flat")
            << ladoris::kStandardTuning << 6 << -10.0 << kA4 << "E2" << -10.0 << "6 струна (E2)"
            << "^E2, 6 струна, минус 10 центов$";
        QTest::newRow("D2 in drop D") << dropD << 6 << 0.0 << kA4 << "D2" << 0.0 << "6 струна (D2)"
                                      << "^D2, 6 струна, 0 центов$";
        // 440 Hz is 1200 log2(440 / 432) = 31.77 cents above 432 Hz: +21.77.
        QTest::newRow("E2 10 cents flat, A4 = 432")
            << ladoris::kStandardTuning << 6 << -10.0 << 432 << "E2"
            << -10.0 + 1200 * std::log2(ladoris::kDefaultA4 / 432.0) << "6 струна (E2)"
            << "^E2, 6 струна, плюс (21 цент|22 цента)$";
    }
    // A plucked string fed to the input: the note, the cents (within half a
    // cent), the meter and the string of the tuning, and the same in words for
    // a screen reader.
    void readsThePluckedString() {
        QFETCH(ladoris::OpenPitch, tuning);
        QFETCH(int, string);
        QFETCH(double, detune);
        QFETCH(int, a4);
        QFETCH(QString, note);
        QFETCH(double, cents);
        QFETCH(QString, stringText);
        QFETCH(QString, words);
        feed(sounds::pluckedString(tuning, string, detune, kListenRate, 0.2));
        createWindow();
        Form2->setTuning(tuning);
        Form2->SpinA4->setValue(a4);
        click(Form2->ListenBtn);
        const auto shown = [] {
            return QString(Form2->LabelCents->text()).replace(',', '.').toDouble();
        };
        QVERIFY(QTest::qWaitFor(
            [&] { return Form2->LabelNote->text() == note && std::abs(shown() - cents) <= 0.5; },
            5000));
        QCOMPARE(Form2->LabelString->text(), stringText);
        QVERIFY(std::abs(Form2->Meter->cents().value_or(99) - cents) <= 0.5);
        const QRegularExpression said(words);
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return said.match(Form2->Meter->accessibleDescription()).hasMatch(); }, 2000),
            qPrintable(Form2->Meter->accessibleDescription()));
        QCOMPARE(Form2->LabelNote->accessibleDescription(), Form2->Meter->accessibleDescription());
        click(Form2->ListenBtn);
        QVERIFY(Form2->LabelNote->text().isEmpty() && Form2->LabelCents->text().isEmpty() &&
                Form2->LabelString->text().isEmpty());
        QVERIFY(errors_.isEmpty());
    }

    // Listening runs while the toggle is down and stops when it is released,
    // while a tone plays and when the window hides; it never starts again by
    // itself.
    void listeningStops() {
        createWindow();
        click(Form2->ListenBtn);
        QVERIFY(listening());
        // Silence: no reading, and the meter says so.
        QVERIFY(QTest::qWaitFor([] { return Form2->Capture->framesArrived() > 4800; }, 5000));
        QVERIFY(Form2->LabelNote->text().isEmpty());
        QCOMPARE(Form2->Meter->accessibleDescription(), QString::fromUtf8("Тон не слышен"));
        click(Form2->ListenBtn);
        QVERIFY(!Form2->ListenBtn->isChecked() && !Form2->Capture->isRunning());

        click(Form2->ListenBtn);
        QVERIFY(listening());
        click(Form2->PlayBtn);
        QVERIFY(!Form2->ListenBtn->isChecked() && !Form2->Capture->isRunning());
        QVERIFY(!Form2->ListenBtn->isEnabled());  // while the tone plays
        click(Form2->StopBtn);
        QVERIFY(Form2->ListenBtn->isEnabled());
        QVERIFY(!Form2->ListenBtn->isChecked() && !Form2->Capture->isRunning());

        click(Form2->ListenBtn);
        QVERIFY(listening());
        QVERIFY(Form2->close());
        QVERIFY(!Form2->ListenBtn->isChecked() && !Form2->Capture->isRunning());
        Form2->showForm();
        QVERIFY(!Form2->ListenBtn->isChecked() && !Form2->Capture->isRunning());
        QCOMPARE(arrangement(), kIdle);
        QVERIFY(errors_.isEmpty());
    }

    // Listening follows the toggle's checked state, whoever changes it: a
    // click, Space, a screen reader's toggle action, the program; it is down
    // exactly while the window listens, through thousands of quick changes,
    // and no change puts it down while a tone plays.
    void listeningFollowsTheToggle() {
        createWindow();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(Form2->ListenBtn)->actionInterface();
        QVERIFY(actions != nullptr);
        const std::function<void()> kWays[] = {
            [] { click(Form2->ListenBtn); },
            [] {
                Form2->ListenBtn->setFocus();
                QTest::keyClick(Form2->ListenBtn, Qt::Key_Space);
            },
            [actions] { actions->doAction(QAccessibleActionInterface::toggleAction()); },
            [] { Form2->ListenBtn->setChecked(!Form2->ListenBtn->isChecked()); },
            [] { Form2->ListenBtn->toggle(); },
        };
        for (const auto& change : kWays) {
            change();
            QVERIFY(listening());
            QVERIFY(consistent());
            change();
            QVERIFY(!Form2->ListenBtn->isChecked() && consistent());
        }
        for (int i = 0; i < 2000; ++i) {
            Form2->ListenBtn->setChecked(i % 2 == 0);
            QVERIFY2(consistent() && Form2->ListenBtn->isChecked() == (i % 2 == 0),
                     qPrintable(QString::number(i)));
        }
        Form2->ListenBtn->setChecked(false);

        click(Form2->PlayBtn);
        for (const auto& change : kWays) {
            change();
            QVERIFY(!Form2->ListenBtn->isChecked() && consistent());
        }
        click(Form2->StopBtn);
        QVERIFY(errors_.isEmpty());
    }

    // An input that stalls: what it brought is read, then within a moment of
    // the stall the reading goes and the meter says that nothing is heard;
    // closing the window does not wait for the audio thread stuck in its read.
    // Listening then works again.
    void stalledInputLeavesNothingRead() {
        diskaudio::StalledInput stalled(path("stalled.fifo"), heldE2(1.0));
        QVERIFY(stalled.isValid());
        diskaudio::hear(path("stalled.fifo"));
        createWindow();
        click(Form2->ListenBtn);
        QVERIFY(QTest::qWaitFor([] { return Form2->LabelNote->text() == "E2"; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return Form2->Capture->isStalled(); }, 5000));
        QVERIFY(Form2->LabelNote->text().isEmpty() && Form2->LabelCents->text().isEmpty() &&
                Form2->LabelString->text().isEmpty());
        QVERIFY(!Form2->Meter->cents());
        QVERIFY(QTest::qWaitFor(
            [] {
                return Form2->Meter->accessibleDescription() == QString::fromUtf8("Тон не слышен");
            },
            2000));
        QVERIFY(Form2->ListenBtn->isChecked());

        QElapsedTimer closing;
        closing.start();
        QVERIFY(Form2->close());
        QVERIFY2(closing.elapsed() < 1000, qPrintable(QString::number(closing.elapsed())));
        QVERIFY(!Form2->ListenBtn->isChecked() && consistent());

        feed(heldE2(1.0));
        Form2->showForm();
        click(Form2->ListenBtn);
        QVERIFY(listening());
        QVERIFY(QTest::qWaitFor([] { return Form2->LabelNote->text() == "E2"; }, 5000));
        QVERIFY(errors_.isEmpty());
    }

    // No input device: the error box, the toggle released, and the rest of the
    // tuner as it was.
    void noInputDevice() {
        createWindow();
        qputenv("SDL_DISKAUDIOFILEIN", path("no-such-input.raw").toLocal8Bit());
        click(Form2->ListenBtn);
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].startsWith("Cannot open the audio input: ") &&
                     errors_[0].contains("no-such-input.raw"),
                 qPrintable(errors_[0]));
        QVERIFY(!Form2->ListenBtn->isChecked() && !Form2->Capture->isRunning());
        QVERIFY(Form2->LabelNote->text().isEmpty());
        QCOMPARE(arrangement(), kIdle);
        click(Form2->PlayBtn);
        QVERIFY(Form2->FPlaying);
        click(Form2->StopBtn);
        QCOMPARE(arrangement(), kIdle);
        QCOMPARE(errors_.size(), 1);
    }

    // A4 is kept in the user's settings once changed, and a new window starts
    // with it; the tones play at A4 over the A4 they were made at: the A of
    // a tone made at 440 Hz sounds at 432 Hz.
    void a4IsKeptAndTunesTheTones() {
        QVERIFY(QFile::rename(path("1.wav"), path("1.ramp")));
        QVERIFY(wavfixture::writeFile(path("1.wav"), sineWave(ladoris::kTonesA4, 44100, 44100)));
        createWindow();
        Form2->SpinA4->setFocus();
        Form2->SpinA4->selectAll();
        QTest::keyClicks(Form2->SpinA4, "432");
        QTest::keyClick(Form2->SpinA4, Qt::Key_Enter);
        QCOMPARE(Form2->SpinA4->value(), 432);
        QFile settings(path("ladoris/ladoris.conf"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("a4=432"));

        click(Form2->PlayBtn);
        QVERIFY(QTest::qWaitFor([] { return Form2->MCIEx->position() > 22050; }, 5000));
        click(Form2->StopBtn);
        const double hertz = sinemeasure::hertz(wavfixture::readSamples(out_), 44100);
        QVERIFY2(std::abs(hertz - 432) < 0.05, qPrintable(QString::number(hertz)));

        delete Form2;
        createWindow();
        QCOMPARE(Form2->SpinA4->value(), 432);
        QVERIFY(QFile::remove(path("1.wav")));
        QVERIFY(QFile::rename(path("1.ramp"), path("1.wav")));
        QVERIFY(errors_.isEmpty());
    }
};

QTEST_MAIN(ListenTest)
#include "listen_test.moc"
