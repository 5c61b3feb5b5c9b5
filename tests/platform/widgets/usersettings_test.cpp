// The user's settings: defaults with no file, kept once changed, read again by
// the next start, and nothing written when nothing changes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/widgets/usersettings.h"

using ladoris::UserSettings;

class UserSettingsTests : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir home_;
    QString file() const { return home_.path() + QStringLiteral("/ladoris/ladoris.conf"); }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    }

    void defaultsWriteNothing() {
        UserSettings settings;
        QCOMPARE(settings.leftHanded(), false);
        QCOMPARE(settings.a4(), 440);
        settings.setLeftHanded(false);
        settings.setA4(440);
        settings.setA4(500);  // out of range: refused
        QCOMPARE(settings.a4(), 440);
        QVERIFY(!QFile::exists(file()));
    }

    void changesAreKept() {
        {
            UserSettings settings;
            settings.setLeftHanded(true);
            settings.setA4(432);
            QCOMPARE(settings.leftHanded(), true);
            QCOMPARE(settings.a4(), 432);
        }
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("leftHanded=true"));
        QVERIFY(text.contains("a4=432"));
        const UserSettings next;  // the next start
        QCOMPARE(next.leftHanded(), true);
        QCOMPARE(next.a4(), 432);
    }

    void wrongValuesReadAsDefaults() {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[tuner]\na4=9999\n[fretboard]\nleftHanded=maybe\n");
        f.close();
        const UserSettings settings;
        QCOMPARE(settings.a4(), 440);
        QCOMPARE(settings.leftHanded(), false);
    }

    void aFileOfItsOwn() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.conf"));
        UserSettings(path).setA4(450);
        QCOMPARE(UserSettings(path).a4(), 450);
        QCOMPARE(UserSettings().a4(), 440);  // the user's own file is untouched
    }
};

QTEST_GUILESS_MAIN(UserSettingsTests)
#include "usersettings_test.moc"
