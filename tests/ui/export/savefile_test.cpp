// Writing a file the user chose: all of it or nothing, and a clear message.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "files/error.h"
#include "ui/export/savefile.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty file
// compare alike; the tests tell them apart by listing the folder.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message saveFile raised, or an empty one.
QString failure(const QString& path, const QByteArray& content) {
    // Only ladoris::Error is caught; any other exception leaves the test and fails it. An empty
    // result means the save succeeded, which is why the refusal cases check the message prefix
    // rather than mere non-emptiness.
    try {
        ladoris::saveFile(path, content);
    } catch (const ladoris::Error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

class SaveFileTests : public QObject {
    Q_OBJECT
  private slots:
    void writesAndReplaces();
    void refusals_data();
    void refusals();
    void fullDiskKeepsTheOldFile();
};

void SaveFileTests::writesAndReplaces() {
    QTemporaryDir dir;
    // A name holding '#' checks that such characters reach the file system as they are.
    const QString path = dir.filePath(QStringLiteral("C#m7.svg"));
    ladoris::saveFile(path, "first");
    QCOMPARE(readAll(path), QByteArray("first"));
    ladoris::saveFile(path, "second, longer");
    QCOMPARE(readAll(path), QByteArray("second, longer"));
    // Saving empty content must shrink the existing file to zero bytes, not leave the longer text
    // behind.
    ladoris::saveFile(path, "");
    QCOMPARE(readAll(path), QByteArray());
    // After three saves the folder holds only the target; Hidden is included so a leftover
    // dot-file from a replace would also be caught.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("C#m7.svg")});
}

void SaveFileTests::refusals_data() {
    QTest::addColumn<QString>("target");  // under the temporary folder
    QTest::addColumn<QString>("reason");  // empty: the system's own
    // Rows with an empty reason accept whatever non-empty text the system supplies after the
    // prefix.
    QTest::newRow("missing folder") << "no such folder/C.svg"
                                    << "";
    QTest::newRow("under a regular file") << "plain.txt/C.svg"
                                          << "";
    // The target already exists as a directory, so the save must refuse rather than replace it.
    QTest::newRow("a folder") << "folder"
                              << "это папка";
    QTest::newRow("a pipe") << "pipe"
                            << "это не обычный файл";
}

void SaveFileTests::refusals() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // Each data row gets a fresh temporary folder, so one row's leftovers cannot affect another.
    QTemporaryDir dir;
    QDir d(dir.path());
    QVERIFY(d.mkdir(QStringLiteral("folder")));
    QFile plain(d.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("kept");
    plain.close();
    // The FIFO gives the pipe row a non-regular target; the stat at the end proves it was not
    // replaced by a regular file.
    QCOMPARE(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    // Snapshot taken after setup, so any file a failed save leaves behind shows up as a
    // difference.
    const QStringList before = d.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);

    const QString path = d.filePath(target);
    const QString message = failure(path, "content");
    // The message names the path exactly as it was passed to saveFile.
    const QString prefix = QStringLiteral("Не удалось записать %1: ").arg(path);
    QVERIFY2(message.startsWith(prefix), qPrintable(message));
    const QString given = message.mid(prefix.size());
    if (reason.isEmpty()) {
        QVERIFY2(!given.isEmpty(), qPrintable(message));
    } else {
        QCOMPARE(given, reason);
    }
    // nothing left behind, nothing changed
    QCOMPARE(d.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), before);
    // Refusing the folder target must not have created anything inside it.
    QVERIFY(QDir(d.filePath(QStringLiteral("folder"))).isEmpty());
    QCOMPARE(readAll(plain.fileName()), QByteArray("kept"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(d.filePath(QStringLiteral("pipe"))).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

// A file size limit stands in for a full disk: it stops writes as root too, as
// permissions do not. The old file stays whole and no temporary file is left.
void SaveFileTests::fullDiskKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("C.png"));
    ladoris::saveFile(path, "the old picture");

    // With SIGXFSZ ignored, exceeding the size limit makes the write fail with an error instead of
    // killing the test process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // 64 KiB limit against 1 MiB of content: the new data can never be written in full.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString message = failure(path, QByteArray(1024 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать %1: ").arg(path)),
             qPrintable(message));
    QCOMPARE(readAll(path), QByteArray("the old picture"));
    // The folder holds only the target, so the partially written temporary file was removed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("C.png")});
}

QTEST_GUILESS_MAIN(SaveFileTests)
#include "savefile_test.moc"
