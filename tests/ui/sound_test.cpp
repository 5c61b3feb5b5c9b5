// Hearing the fingering from the main window: the menu items and their keys
// reach the audio device (SDL's disk driver writes what is played to a file),
// nothing shown plays nothing, and a tuner tone goes on beside it.
#include <QAction>
#include <QFile>
#include <QMenu>

#include "mainwindow_test.h"
#include "platform/audio/wavedevice.h"
#include "tests/platform/audio/wavfixture.h"

class SoundTest : public MainWindowTest {
    Q_OBJECT
  private:
    QTemporaryDir out_;
    QString played() const { return out_.path() + QStringLiteral("/played.raw"); }

    // The samples written so far that are not silence.
    qsizetype soundingSamples() const {
        QFile file(played());
        if (!file.open(QIODevice::ReadOnly)) {
            return 0;
        }
        const QByteArray bytes = file.readAll();
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        qsizetype sounding = 0;
        for (qsizetype i = 0; i < bytes.size() / 2; ++i) {
            sounding += samples[i] != 0;
        }
        return sounding;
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

        // The menu's item plays too, and a tuner tone keeps playing beside it.
        write("1.wav", wavfixture::wavBytes(1));
        Form2 = new TForm2;
        Form2->FormCreate();
        Form2->PlayBtnClick();
        QTRY_VERIFY(Form2->MCIEx->isPlaying());
        const qsizetype before = soundingSamples();
        f_->pickAction()->trigger();
        QTRY_VERIFY(soundingSamples() > before + 1000);
        QVERIFY(Form2->MCIEx->isPlaying());
        QCOMPARE(boxes_.size(), 0);

        // A fingering whose strings are all not played sounds nothing.
        QTest::mouseClick(f_->BitBtn3, Qt::LeftButton);
        QVERIFY(f_->model().shapeToPlay().has_value());
        f_->strumAction()->trigger();
        QCOMPARE(boxes_.size(), 0);
    }
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
