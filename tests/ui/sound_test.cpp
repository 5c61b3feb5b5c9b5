// Hearing the fingering from the main window: the menu items and their keys
// reach the audio device (SDL's disk driver writes what is played to a file),
// nothing shown plays nothing, and a tuner tone goes on beside it, untouched.
#include <QAction>
#include <QFile>
#include <QMenu>

#include <algorithm>
#include <cmath>

#include "diskplay.h"
#include "mainwindow_test.h"
#include "platform/audio/soundoutput.h"
#include "platform/audio/wavedevice.h"
#include "tests/platform/audio/wavfixture.h"

using diskplay::samplesIn;

class SoundTest : public MainWindowTest {
    Q_OBJECT
  private:
    QTemporaryDir out_;
    QString played() const { return out_.path() + QStringLiteral("/played.raw"); }
    // The disk driver writes each device to the file named when it is opened,
    // from that file's start: the tuner's tone gets a file of its own.
    QString toneOut() const { return out_.path() + QStringLiteral("/tone.raw"); }

    // The samples written so far that are not silence.
    qsizetype soundingSamples() const {
        const QList<qint16> samples = samplesIn(played());
        return samples.size() - samples.count(0);
    }

    // Whether `samples` are the fixture's tone 1 (4096, 4097, … 8191) over and
    // over, whole: silence only before a repetition, and no sample faded,
    // mixed with another sound or left out.
    static bool wholeTone1(const QList<qint16>& samples) {
        constexpr int kFirst = wavfixture::kFrames;
        constexpr int kLast = 2 * wavfixture::kFrames - 1;
        int last = kLast;  // the sample of the tone written last
        for (const qint16 v : samples) {
            if (v == 0 ? last != kLast : v != (last == kLast ? kFirst : last + 1)) {
                return false;
            }
            if (v != 0) {
                last = v;
            }
        }
        return true;
    }

  private slots:
    void initTestCase() {
        MainWindowTest::initTestCase();
        QVERIFY(out_.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(played()));
    }

    void keyAndMenuReachTheDevice() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "99 99 99 99 99 99", "*"}));
        start();
        // Nothing shown: nothing played, not even a device opened.
        QTest::keyClick(f_, Qt::Key_F5);
        QVERIFY(!QFile::exists(played()));
        QCOMPARE(f_->strumAction()->text(), QStringLiteral("Сыграть аккорд"));
        QCOMPARE(f_->pickAction()->text(), QStringLiteral("Сыграть перебором"));
        QCOMPARE(f_->strumAction()->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(f_->pickAction()->shortcut(), QKeySequence(Qt::Key_F6));
        QVERIFY(f_->strumAction()->isShortcutVisibleInContextMenu());
        QVERIFY(f_->pickAction()->isShortcutVisibleInContextMenu());
        QVERIFY(f_->boardMenu()->actions().contains(f_->strumAction()));

        pick(f_->ComboBox1, 0);
        f_->Edit3->setFocus();  // the key works wherever the focus is in the window
        QTest::keyClick(f_->Edit3, Qt::Key_F5);
        QTRY_VERIFY(soundingSamples() > 1000);
        QCOMPARE(f_->Edit3->text(), QString());

        // The menu's item plays too, and a tuner tone keeps playing beside it:
        // its device goes on writing every sample of it, none faded or mixed.
        write("1.wav", wavfixture::wavBytes(1));
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(toneOut()));
        Form2 = new TForm2(*settings_);
        Form2->FormCreate();
        Form2->PlayBtnClick();
        QTRY_VERIFY(samplesIn(toneOut()).count(wavfixture::kFrames) >= 1);
        const qsizetype before = soundingSamples();
        f_->pickAction()->trigger();
        QTRY_VERIFY(soundingSamples() > before + 1000);
        const qsizetype repeats = samplesIn(toneOut()).count(wavfixture::kFrames);
        QTRY_VERIFY(samplesIn(toneOut()).count(wavfixture::kFrames) >= repeats + 2);
        QVERIFY(Form2->FPlaying);  // between two repetitions the device itself is idle
        QVERIFY(f_->findChild<ladoris::SoundOutput*>()->isPlaying());  // the pick still sounds
        QVERIFY(wholeTone1(samplesIn(toneOut())));
        QCOMPARE(boxes_.size(), 0);

        // A fingering whose strings are all not played sounds nothing.
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QVERIFY(f_->model().shapeToPlay().has_value());
        f_->strumAction()->trigger();
        QCOMPARE(boxes_.size(), 0);
    }

    // Open C typed into the fret fields is drawn on the board, and F5 strums it:
    // C3 E3 G3 C4 E4, string 6 silent. (Before, the board showed nothing, which
    // plays nothing.)
    void typedFingeringIsStrummed() {
        const QString out = out_.path() + QStringLiteral("/typed.raw");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out));
        start();
        f_->Edit1->setFocus();
        type("000100020399");
        QTest::keyClick(f_->Edit1, Qt::Key_F5);
        QList<qint16> samples;
        qsizetype onset = -1;
        QTRY_VERIFY_WITH_TIMEOUT((samples = samplesIn(out), onset = diskplay::onset(samples),
                                  onset < samples.size() && samples.size() - onset > 44100),
                                 15000);
        const double from = static_cast<double>(onset) / 44100 + 0.15;  // all five sound by then
        const auto at = [&](int midi) {
            return diskplay::magnitudeAt(samples, from, from + 0.8, diskplay::midiHz(midi));
        };
        double weakest = 1e300;
        for (int midi : {48, 52, 55, 60, 64})  // C3 E3 G3 C4 E4
            weakest = std::min(weakest, at(midi));
        double strongestElse = 0.0;
        for (int midi : {40, 45, 50, 43, 47})  // open E2 A2 D3, and G2 B2 between
            strongestElse = std::max(strongestElse, at(midi));
        qInfo("weakest note %.0f, strongest other %.0f", weakest, strongestElse);
        QVERIFY(weakest > 20 * strongestElse);
        QCOMPARE(boxes_.size(), 0);
    }
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
