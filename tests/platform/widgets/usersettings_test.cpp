// The user's settings: defaults with no file, kept once changed, read again by
// the next start, and nothing written when nothing changes; and what cannot be
// a settings file, or cannot be saved, said once and never waited on,
// replaced or lost.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "platform/widgets/errorbox.h"
#include "platform/widgets/usersettings.h"

using ladoris::UserSettings;

namespace {

// Collects what would have been shown in error boxes.
struct Said {
    // Each text is appended in the order the settings code reports it, so both the count and the
    // content of messages can be checked.
    QStringList texts;
    Said() {
        // The handler replaces real error boxes for as long as this object lives, so no window is
        // opened in this GUI-less test.
        ladoris::setErrorBoxHandler(
            [this](const QString&, const QString& text) { texts.append(text); });
    }
    // Resets the handler to nullptr rather than to the one found before, so two Said objects must
    // not be alive at once.
    ~Said() { ladoris::setErrorBoxHandler(nullptr); }
};

// A file that cannot be opened reads as the fixed marker "(unreadable)" instead of as empty bytes,
// so a missing file never matches an expected empty content.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // Creates the parent folders first, so a path under a folder that does not exist yet, such as
    // the one inside the temporary home, can be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What an entry is, without following a link, and what it leads to: kind,
// inode, size and time of change of both.
QString identity(const QString& path) {
    // Both stat buffers are zero-initialised, so a failed lstat or stat still yields a fixed
    // string, with -1 as its result code. Any rename over the entry (a new inode), a change of
    // type, size or modification time, or a link now leading elsewhere changes the string. The
    // time is in nanoseconds: 2 s and 5 ns give 2000000005.
    const QByteArray p = QFile::encodeName(path);
    struct stat l {};
    struct stat s {};
    const int lr = ::lstat(p.constData(), &l);
    const int sr = ::stat(p.constData(), &s);
    return QStringLiteral("%1 %2 %3 %4 %5 / %6 %7 %8 %9 %10")
        .arg(lr)
        .arg(l.st_mode)
        .arg(l.st_ino)
        .arg(l.st_size)
        .arg(l.st_mtim.tv_nsec + l.st_mtim.tv_sec * 1000000000LL)
        .arg(sr)
        .arg(s.st_mode)
        .arg(s.st_ino)
        .arg(s.st_size)
        .arg(s.st_mtim.tv_nsec + s.st_mtim.tv_sec * 1000000000LL);
}

QStringList entries(const QString& dir) {
    // Hidden and system entries are listed too, so a leftover temporary, lock or backup file
    // beside the settings file shows up in a comparison.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

}  // namespace

class UserSettingsTests : public QObject {
    Q_OBJECT
  private:
    // Serves as XDG_CONFIG_HOME for the whole run, so a default-constructed UserSettings is
    // expected to use file(), never the real user's configuration.
    QTemporaryDir home_;
    // The slots run in declaration order and share this one file: each slot sees the state the
    // slot before it left behind.
    QString file() const { return home_.path() + QStringLiteral("/ladoris/ladoris.conf"); }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // Must be set before any UserSettings is built, since the default file location is taken
        // from this variable.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    }

    // Runs first, while the file does not yet exist. Setting a value equal to the current one, or
    // an out-of-range one, must not create it.
    void defaultsWriteNothing() {
        UserSettings settings;
        QCOMPARE(settings.leftHanded(), false);
        QCOMPARE(settings.a4(), 440);
        settings.setLeftHanded(false);
        settings.setA4(440);
        // The rows of numbersAreReadStrictly place the accepted range at 415 to 466, so 500 is
        // dropped and a4 stays 440.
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
        // A new object reads the file afresh, as the program would on its next start.
        const UserSettings next;  // the next start
        QCOMPARE(next.leftHanded(), true);
        QCOMPARE(next.a4(), 432);
        // The folder was created by the save, and the only entry it must then hold is the settings
        // file itself.
        QCOMPARE(entries(home_.path() + QStringLiteral("/ladoris")),
                 QStringList{QStringLiteral("ladoris.conf")});  // no lock or temporary file
    }

    void wrongValuesReadAsDefaults() {
        // Opens without creating folders, so this relies on the ladoris folder made by
        // changesAreKept.
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // a4 lies outside 415 to 466 and leftHanded is not a boolean, so each is read as its
        // default.
        f.write("[tuner]\na4=9999\n[fretboard]\nleftHanded=maybe\n");
        f.close();
        const UserSettings settings;
        QCOMPARE(settings.a4(), 440);
        QCOMPARE(settings.leftHanded(), false);
    }

    void aFileOfItsOwn() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.conf"));
        // Saves to the given path only.
        UserSettings(path).setA4(450);
        QCOMPARE(UserSettings(path).a4(), 450);
        // The XDG file still holds a4=9999 from the slot before, which reads as 440.
        QCOMPARE(UserSettings().a4(), 440);  // the user's own file is untouched
    }

    // A number is decimal digits within the range, read as written: never
    // wrapped round at 32 bits, never the digits before a stray character.
    void numbersAreReadStrictly_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("a4");
        QTest::newRow("432") << QByteArray("a4=432") << 432;
        QTest::newRow("blanks round it") << QByteArray("a4 = 450 ") << 450;
        QTest::newRow("lowest") << QByteArray("a4=415") << 415;
        QTest::newRow("highest") << QByteArray("a4=466") << 466;
        QTest::newRow("below") << QByteArray("a4=414") << 440;
        QTest::newRow("above") << QByteArray("a4=467") << 440;
        // A 32-bit wrap would turn 4294967728 into 432, so this row fails if the reader wraps
        // instead of rejecting the value.
        QTest::newRow("2^32 + 432") << QByteArray("a4=4294967728") << 440;
        // Likewise, wrapping at 64 bits would turn this value into 432.
        QTest::newRow("2^64 + 432") << QByteArray("a4=18446744073709552048") << 440;
        QTest::newRow("negative") << QByteArray("a4=-440") << 440;
        QTest::newRow("plus sign") << QByteArray("a4=+432") << 440;
        QTest::newRow("trailing letters") << QByteArray("a4=432Hz") << 440;
        QTest::newRow("fraction") << QByteArray("a4=432.5") << 440;
        QTest::newRow("exponent") << QByteArray("a4=4.32e2") << 440;
        QTest::newRow("hexadecimal") << QByteArray("a4=0x1b0") << 440;
        QTest::newRow("empty") << QByteArray("a4=") << 440;
        QTest::newRow("quoted") << QByteArray("a4=\"432\"") << 440;
    }
    void numbersAreReadStrictly() {
        QFETCH(QByteArray, line);
        QFETCH(int, a4);
        // Each row overwrites the XDG file with a [tuner] section holding just the row's line.
        writeBytes(file(), "[tuner]\n" + line + "\n");
        Said said;
        QCOMPARE(UserSettings().a4(), a4);
        // A value that is refused is silent: it falls back to the default without any message.
        QCOMPARE(said.texts, QStringList());
    }

    // The tuning and the capo the user chose: kept as six pitches and a fret,
    // read back by the next start, and read only in the form they are written.
    void tuningAndCapoAreKept() {
        // Removing the file lets the slot start from no tuning and capo 0, whatever the slots
        // before it wrote.
        QFile::remove(file());
        {
            UserSettings settings;
            QCOMPARE(settings.tuning(), std::nullopt);
            QCOMPARE(settings.capo(), 0);
            settings.setCapo(0);
            QVERIFY(!QFile::exists(file()));  // nothing changed, nothing written
            // The pitches are given highest first and written lowest first: 38 becomes D2 and 62
            // becomes D4.
            settings.setTuning({62, 59, 55, 50, 45, 38});
            // 13 is refused; the data rows accept 0 and 12 and refuse -1.
            settings.setCapo(13);  // out of range: refused
            settings.setCapo(2);
        }
        const QByteArray text = readBytes(file());
        // Only the [guitar] section is written, since the file was removed and nothing else
        // changed.
        QCOMPARE(text, QByteArray("[guitar]\ntuning=D2 A2 D3 G3 B3 D4\ncapo=2\n"));
        const UserSettings next;
        QCOMPARE(next.tuning(), (std::optional<ladoris::OpenPitch>{{62, 59, 55, 50, 45, 38}}));
        QCOMPARE(next.capo(), 2);
    }

    void tuningAndCapoAreReadStrictly_data() {
        QTest::addColumn<QByteArray>("lines");
        // An empty string stands for no tuning at all, which is how every refused tuning row shows
        // up.
        QTest::addColumn<QString>("tuning");  // as formatPitches writes it; empty for none
        QTest::addColumn<int>("capo");
        QTest::newRow("as written")
            << QByteArray("tuning=C2 G2 C3 G3 C4 E4\ncapo=12") << "C2 G2 C3 G3 C4 E4" << 12;
        QTest::newRow("blanks round them")
            << QByteArray("tuning = C#2 G2 C3 G3 C4 E4 \ncapo = 0") << "C#2 G2 C3 G3 C4 E4" << 0;
        // Only sharps are accepted, so a flat, "H", commas, a double blank, five notes or a preset
        // name all leave the tuning unset.
        QTest::newRow("a flat") << QByteArray("tuning=Db2 G2 C3 G3 C4 E4") << QString() << 0;
        QTest::newRow("H for B") << QByteArray("tuning=E2 A2 D3 G3 H3 E4") << QString() << 0;
        QTest::newRow("commas") << QByteArray("tuning=E2,A2,D3,G3,B3,E4") << QString() << 0;
        QTest::newRow("two blanks") << QByteArray("tuning=E2  A2 D3 G3 B3 E4") << QString() << 0;
        QTest::newRow("five") << QByteArray("tuning=A2 D3 G3 B3 E4") << QString() << 0;
        QTest::newRow("below C1") << QByteArray("tuning=B0 A2 D3 G3 B3 E4") << QString() << 0;
        QTest::newRow("a preset's name") << QByteArray("tuning=drop-d") << QString() << 0;
        QTest::newRow("capo 13") << QByteArray("capo=13") << QString() << 0;
        QTest::newRow("capo -1") << QByteArray("capo=-1") << QString() << 0;
        QTest::newRow("capo 2.0") << QByteArray("capo=2.0") << QString() << 0;
        QTest::newRow("capo II") << QByteArray("capo=II") << QString() << 0;
    }
    void tuningAndCapoAreReadStrictly() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, tuning);
        QFETCH(int, capo);
        // The row's lines go under a [guitar] header.
        writeBytes(file(), "[guitar]\n" + lines + "\n");
        Said said;
        const UserSettings settings;
        // The tuning is turned back into text with formatPitches, so each row can compare it with
        // a plain string.
        QCOMPARE(settings.tuning()
                     ? QString::fromStdString(ladoris::formatPitches(*settings.tuning()))
                     : QString(),
                 tuning);
        QCOMPARE(settings.capo(), capo);
        // Refused tunings and capos, like refused numbers, raise no message.
        QCOMPARE(said.texts, QStringList());
    }

    // Comments, unknown keys and sections, blanks and line ends stay as they
    // were; a key is rewritten where it stands or added to its section.
    void otherLinesAreKept_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // "  a4 = 440" is rewritten in place as "  a4=432". Its leading blanks are kept and the
        // blanks round "=" are dropped. The missing [fretboard] section is appended after a blank
        // line.
        QTest::newRow("unknown keys and comments")
            << QByteArray(
                   "; kept by hand\n[window]\ngeometry=@ByteArray(x)\n\n[tuner]\n"
                   "  a4 = 440\nmeter=big\n\n# the end\n")
            << QByteArray(
                   "; kept by hand\n[window]\ngeometry=@ByteArray(x)\n\n[tuner]\n"
                   "  a4=432\nmeter=big\n\n# the end\n\n[fretboard]\nleftHanded=true\n");
        // The added key takes the file's CR LF line end, and a line end is inserted before a key
        // added at the end of a file that lacked one. No final line end is added after it.
        QTest::newRow("CR LF, no last line end")
            << QByteArray("[fretboard]\r\ncolour=brown\r\n[tuner]\r\nmeter=big")
            << QByteArray(
                   "[fretboard]\r\ncolour=brown\r\nleftHanded=true\r\n[tuner]\r\n"
                   "meter=big\r\na4=432");
        // Both sections are appended, [tuner] before [fretboard], each after a blank line.
        QTest::newRow("no section of ours")
            << QByteArray("[General]\nx=1")
            << QByteArray("[General]\nx=1\n\n[tuner]\na4=432\n\n[fretboard]\nleftHanded=true\n");
    }
    void otherLinesAreKept() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        writeBytes(file(), before);
        Said said;
        {
            UserSettings settings;
            settings.setA4(432);
            settings.setLeftHanded(true);
        }
        // The whole file is compared byte for byte, so any change to a kept line fails the row.
        QCOMPARE(readBytes(file()), after);
        const UserSettings next;
        QCOMPARE(next.a4(), 432);
        QCOMPARE(next.leftHanded(), true);
        QCOMPARE(said.texts, QStringList());
    }

    // Whatever is at the path but a regular file of at most 64 KiB: the
    // defaults and one message at start-up, never waited on, and nothing there
    // or beside it changed by a change of a setting.
    void whatIsNoSettingsFileIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        // Each "why" is only the start of the reason, checked after the path in the message.
        QTest::newRow("FIFO") << "fifo"
                              << "it is a FIFO, not a regular file";
        QTest::newRow("link to a FIFO") << "link to fifo"
                                        << "it is a link to a FIFO, not to a";
        QTest::newRow("device") << "device"
                                << "it is a device, not a regular file";
        QTest::newRow("link to a device") << "link to device"
                                          << "it is a link to a device, not";
        QTest::newRow("folder") << "folder"
                                << "it is a folder, not a regular file";
        QTest::newRow("link to a folder") << "link to folder"
                                          << "it is a link to a folder, not";
        QTest::newRow("link to nothing") << "link to nothing"
                                         << "it is a link to nothing";
        QTest::newRow("link loop") << "link loop"
                                   << "it is a loop of symbolic links";
        QTest::newRow("100 MB") << "huge"
                                << "it is larger than 64 KiB";
    }
    void whatIsNoSettingsFileIsLeftAlone() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        // Each row uses its own temporary folder, so special files never reach the shared XDG
        // file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ladoris.conf"));
        const QByteArray p = QFile::encodeName(path);
        const QByteArray other = QFile::encodeName(dir.filePath(QStringLiteral("target")));
        // For a "link" row, the special entry is made at "target" and the settings path becomes a
        // link to it. For "link to nothing", no branch below creates the target, so the link
        // dangles.
        const bool linked = kind.startsWith(QStringLiteral("link"));
        const QByteArray made = linked ? other : p;
        // Opening a FIFO for reading waits until some writer opens it, so these rows hang the test
        // if the settings code opens the FIFO.
        if (kind.endsWith(QStringLiteral("fifo"))) {
            QCOMPARE(::mkfifo(made.constData(), 0600), 0);
        } else if (kind.endsWith(QStringLiteral("device"))) {
            // A node of the test's own, for the device that reads as empty.
            if (::mknod(made.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
                // The row is skipped rather than failed when mknod is refused.
                QSKIP("making a device node needs root");
            }
        } else if (kind.endsWith(QStringLiteral("folder"))) {
            QVERIFY(QDir().mkdir(QFile::decodeName(made)));
        } else if (kind == QStringLiteral("huge")) {
            // Starts with valid settings so that only the size, not the content, can be the reason
            // for refusing it.
            const int fd = ::open(p.constData(), O_WRONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "[tuner]\na4=432\n", 15), 15);
            // Extending with ftruncate makes a 100 MB sparse file without writing 100 MB of data.
            QCOMPARE(::ftruncate(fd, 100 * 1000 * 1000), 0);  // sparse
            ::close(fd);
        }
        if (linked) {
            // For "link loop", the path links to itself.
            QCOMPARE(
                ::symlink(kind == QStringLiteral("link loop") ? p.constData() : other.constData(),
                          p.constData()),
                0);
        }
        // Taken before any UserSettings exists, so reading at construction and both setters are
        // all checked against the untouched state.
        const QString before = identity(path) + identity(QFile::decodeName(other));
        const QStringList listed = entries(dir.path());

        Said said;
        UserSettings settings(path);
        QCOMPARE(settings.a4(), 440);
        QCOMPARE(settings.leftHanded(), false);
        // Exactly one message is given, at construction, before any change is made.
        QCOMPARE(said.texts.size(), 1);
        QVERIFY2(said.texts[0].startsWith(QStringLiteral("Cannot keep the settings in ") + path +
                                          QStringLiteral(": ") + why),
                 qPrintable(said.texts[0]));
        settings.setA4(432);
        settings.setLeftHanded(true);
        QCOMPARE(settings.a4(), 432);  // for this run
        // Changes hold in memory but add no second message.
        QCOMPARE(said.texts.size(), 1);
        // Neither the entry, nor what it leads to, nor anything beside them may be created,
        // replaced or touched.
        QCOMPARE(identity(path) + identity(QFile::decodeName(other)), before);
        QCOMPARE(entries(dir.path()), listed);
    }

    // A file that does not read as settings is moved aside, byte for byte, at
    // the first change (said then), never rewritten; a second one does not
    // replace the first one set aside.
    void foreignFileIsMovedAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The fixed seed gives the same 4096 noise bytes on every run.
        std::mt19937 random(34);
        QByteArray noise(4096, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random() & 0xFF);
        }
        QTest::newRow("random bytes") << noise;
        QTest::newRow("a sentence") << QByteArray("this is not a settings file\n");
        // The explicit length 16 keeps the NUL and the final newline that a plain C-string
        // constructor would cut off.
        QTest::newRow("a NUL in a line") << QByteArray("[tuner]\na4=432\0\n", 16);
        // The byte after "caf" is a Latin-1 letter on its own, which is not valid UTF-8.
        QTest::newRow("Latin-1") << QByteArray("[tuner]\nname=caf\xE9\n");
    }
    void foreignFileIsMovedAside() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ladoris.conf"));
        writeBytes(path, bytes);
        Said said;
        {
            UserSettings settings(path);
            QCOMPARE(settings.a4(), 440);
            // Reading a foreign file is silent; the message comes only with the first change, when
            // the file is moved aside.
            QCOMPARE(said.texts, QStringList());  // nothing changed yet
            settings.setA4(432);
            settings.setLeftHanded(true);
        }
        // Two setters, but only one message.
        QCOMPARE(said.texts.size(), 1);
        QVERIFY2(said.texts[0].contains(QStringLiteral("it is kept as ") + path +
                                        QStringLiteral(".bad")),
                 qPrintable(said.texts[0]));
        QCOMPARE(readBytes(path + QStringLiteral(".bad")), bytes);
        // The new file holds only the two keys that were set.
        QCOMPARE(readBytes(path), QByteArray("[tuner]\na4=432\n\n[fretboard]\nleftHanded=true\n"));

        // The foreign bytes are written again while the first ".bad" still exists.
        writeBytes(path, bytes);
        UserSettings(path).setA4(450);
        QCOMPARE(readBytes(path + QStringLiteral(".bad")), bytes);
        // The second copy goes to ".bad.2", so the first copy set aside is never overwritten.
        QCOMPARE(readBytes(path + QStringLiteral(".bad.2")), bytes);
        QCOMPARE(UserSettings(path).a4(), 450);
    }

    // A link to a regular file stays a link; the file it leads to is the one
    // written, with its other lines.
    void linkToASettingsFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ladoris.conf"));
        const QString target = dir.filePath(QStringLiteral("dotfiles/ladoris.conf"));
        writeBytes(target, "[other]\nx=1\n");
        // The path is a symbolic link to a regular file inside a subfolder.
        QVERIFY(QFile::link(target, path));
        UserSettings(path).setA4(432);
        // Saving writes through the link instead of replacing the link with a file.
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        // The target keeps its [other] section, and [tuner] is appended after a blank line.
        QCOMPARE(readBytes(target), QByteArray("[other]\nx=1\n\n[tuner]\na4=432\n"));
        QCOMPARE(UserSettings(path).a4(), 432);
    }

    // A change keeps the file's permissions and, for a run as root, its owner.
    void permissionsAndOwnerAreKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ladoris.conf"));
        writeBytes(path, "[tuner]\na4=440\n");
        const QByteArray p = QFile::encodeName(path);
        QCOMPARE(::chmod(p.constData(), 0640), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            // Changing the owner is possible only as root, so the owner check runs only then.
            QCOMPARE(::chown(p.constData(), 65534, 65534), 0);
        }
        UserSettings(path).setA4(432);
        struct stat st {};
        QCOMPARE(::stat(p.constData(), &st), 0);
        // The mask keeps the setuid, setgid and sticky bits as well, so any change to them fails
        // the check too.
        QCOMPARE(st.st_mode & 07777, 0640u);
        if (root) {
            QCOMPARE(st.st_uid, 65534u);
            QCOMPARE(st.st_gid, 65534u);
        }
        QCOMPARE(readBytes(path), QByteArray("[tuner]\na4=432\n"));
    }

    // A change that cannot be saved is said once; the change holds for the
    // run, and the file is left as it was, with nothing beside it.
    void changesThatCannotBeSaved_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder on the path is a file") << "parent is a file"
                                                        << "cannot make the folder ";
        QTest::newRow("full disk") << "full"
                                   << "File too large";
        QTest::newRow("read-only file") << "read-only"
                                        << "Permission denied";
        QTest::newRow("a file near 64 KiB") << "near the bound"
                                            << "it would be larger than 64 KiB";
    }
    void changesThatCannotBeSaved() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        // The path sits inside a ladoris subfolder, which writeBytes creates.
        QString path = dir.filePath(QStringLiteral("ladoris/ladoris.conf"));
        QByteArray old("[tuner]\na4=440\n[other]\nkeep=this line and more\n");
        if (kind == QStringLiteral("near the bound")) {
            // The file is 13 + 65516 + 1 = 65530 bytes with no key of ours, so adding a [tuner]
            // section with a4 takes it past 65536 bytes.
            old = "[other]\nkeep=" + QByteArray(64 * 1024 - 20, 'x') + "\n";  // no key of ours
        }
        if (kind == QStringLiteral("parent is a file")) {
            // Because "config" is a file, the folder config/ladoris can never be made.
            writeBytes(dir.filePath(QStringLiteral("config")), "a file, not a folder");
            path = dir.filePath(QStringLiteral("config/ladoris/ladoris.conf"));
        } else {
            writeBytes(path, old);
        }
        if (kind == QStringLiteral("read-only")) {
            if (::geteuid() == 0) {
                QSKIP("root may write a read-only file");
            }
            // Only the owner's read bit is left, which root ignores; hence the skip above.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        }
        // For the "parent is a file" row the folder does not exist, so the list is empty and is
        // never compared.
        const QStringList listed = entries(dir.filePath(QStringLiteral("ladoris")));

        Said said;
        UserSettings settings(path);
        // The limit is set after construction, so reading the file is not affected.
        if (kind == QStringLiteral("full")) {
            // Writes past 16 bytes fail as they would on a full disk.
            rlimit saved{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
            // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process.
            // Ignoring it makes the write fail with EFBIG, whose text is "File too large".
            const auto previous = ::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            small.rlim_cur = 16;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            settings.setA4(432);
            // Both setters run under the limit. The limit and the handler are restored right
            // after, so readBytes and the later slots write and read normally.
            settings.setA4(433);
            ::setrlimit(RLIMIT_FSIZE, &saved);
            ::signal(SIGXFSZ, previous);
        } else {
            settings.setA4(432);
            settings.setA4(433);
        }
        // The last change holds for the run even though saving it failed.
        QCOMPARE(settings.a4(), 433);
        // The first failure is reported and the second setter's failure is not.
        QCOMPARE(said.texts.size(), 1);
        QVERIFY2(said.texts[0].startsWith(QStringLiteral("Cannot save the settings in ") + path +
                                          QStringLiteral(": ")),
                 qPrintable(said.texts[0]));
        QVERIFY2(said.texts[0].contains(why), qPrintable(said.texts[0]));
        // There is no old file to compare for the unmakeable folder.
        if (kind != QStringLiteral("parent is a file")) {
            // The old bytes are intact and no temporary or partial file is left beside them.
            QCOMPARE(readBytes(path), old);
            QCOMPARE(entries(dir.filePath(QStringLiteral("ladoris"))), listed);
        }
    }
};

// QTEST_GUILESS_MAIN provides a QCoreApplication, which is enough here because every message goes
// to the Said handler rather than to a window.
QTEST_GUILESS_MAIN(UserSettingsTests)
#include "usersettings_test.moc"
