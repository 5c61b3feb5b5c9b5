// The program's own font set-up, made before the GUI starts as the program does:
// only its two faces in two weights are offered, the windows' family is found,
// and the desktop's default family still resolves.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

#include "platform/widgets/fonts.h"

class FontsTest : public QObject {
    Q_OBJECT
  public:
    explicit FontsTest(bool own) : own_(own) {}

  private slots:
    void offersJustTheProgramsFaces() {
        QVERIFY(own_);
        QStringList families = QFontDatabase::families();
        // Qt adds its generic names to the faces found.
        families.removeIf(
            [](const QString& f) { return f == "Sans Serif" || f == "Serif" || f == "Monospace"; });
        families.sort();
        QCOMPARE(families, QStringList({"DejaVu Sans", "Liberation Sans"}));
        QCOMPARE(QFontDatabase::styles("Liberation Sans").size(), 2);
    }

    void familiesResolve() {
        QFont windows(QStringLiteral("Liberation Sans"));
        windows.setPixelSize(11);
        QCOMPARE(QFontInfo(windows).family(), QStringLiteral("Liberation Sans"));
        QFont bold(QStringLiteral("DejaVu Sans"));
        bold.setBold(true);
        QVERIFY(QFontInfo(bold).bold());
        for (const char* generic : {"Sans Serif", "sans-serif", "Arial"}) {
            QCOMPARE(QFontInfo(QFont(QString::fromLatin1(generic))).family(),
                     QStringLiteral("DejaVu Sans"));
        }
    }

    // A font configuration of the user's own choice is left alone.
    void userConfigurationWins() {
        for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
            qputenv(variable, "/etc/fonts");
            QVERIFY(!ladoris::useProgramFonts());
            qunsetenv(variable);
        }
    }

  private:
    bool own_;
};

int main(int argc, char** argv) {
    const bool own = ladoris::useProgramFonts();
    QApplication app(argc, argv);
    FontsTest test(own);
    return QTest::qExec(&test, argc, argv);
}

#include "fonts_test.moc"
