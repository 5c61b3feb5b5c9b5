// The picture and the chord sheet painted with Qt: the picture's size and
// sharpness, the sheet's pages and texts read back with poppler, on a PDF
// writer and on a printer.
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "diagram/layout.h"
#include "diagram/sheet.h"
#include "ui/export/diagrampainter.h"

namespace {

using ladoris::makeChordDiagram;

// The fret values go from string 1 to string 6; 99 mutes string 6, and the zeros leave strings 1
// and 3 open.
const ladoris::ChordDiagram kOpenC = makeChordDiagram({0, 1, 0, 2, 3, 99}, "C");

// There are two blanks after the colon, which holdsTitle folds to one.
const QString kTitle = QStringLiteral("C - мажорное трезвучие:  До,Ми,Соль (C,E,G)");

// C major's block of the shipped library: positions I, II, III, V, VIII, XII.
const std::vector<std::string> kCMajor = {
    "00 01 00 02 03 99", "03 05 05 05 03 99", "08 08 09 10 10 08", "08 05 05 05 07 08",
    "12 13 12 14 15 99", "03 01 00 02 03 99", "00 05 00 02 03 99", "03 05 00 02 03 99",
    "00 05 00 05 03 99", "00 05 05 05 03 99"};

// On a timeout after 30 s or a nonzero exit, returns "failed: " followed by stderr, so the
// QVERIFY2 messages that print the text show the cause.
QString run(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& pdf) {
    return run(LADORIS_PDFINFO, {pdf});
}
// A page above 0 limits pdftotext to that page with -f and -l, while 0 reads the whole document;
// "-" sends the text to stdout.
QString pdfText(const QString& pdf, int page = 0) {
    QStringList args;
    if (page > 0) {
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    }
    return run(LADORIS_PDFTOTEXT, args << pdf << QStringLiteral("-"));
}

// Returns the path even when the file could not be opened, so the poppler runs that follow report
// the failure.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return file.fileName();
}

// pdftotext gives one blank for the summary line's two after its colon.
bool holdsTitle(const QString& text) {
    return text.simplified().contains(kTitle.simplified());
}

// Any antialiased grey fails this test, which is what the sharpness checks rely on.
bool pure(QRgb pixel) {
    return pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255);
}

// The result is dereferenced without a check, so id must be present in g.lines.
const ladoris::DrawnLine& line(const ladoris::DiagramDrawing& g, const std::string& id) {
    return *std::find_if(g.lines.begin(), g.lines.end(),
                         [&](const ladoris::DrawnLine& l) { return l.id == id; });
}

}  // namespace

class DiagramPainterTests : public QObject {
    Q_OBJECT
  private slots:
    void pictureIsSharpAtScaleTwo();
    void pictureShowsThePosition();
    void fileContentByExtension();
    void sheetOfCMajor();
    void sheetRunsOnToMorePages();
    void sheetOnAPrinter();
};

// At devicePixelRatio 2, every layout coordinate maps to twice its value in pixels.
void DiagramPainterTests::pictureIsSharpAtScaleTwo() {
    const QImage image = ladoris::diagramImage(kOpenC);
    QCOMPARE(image.size(), QSize(600, 720));
    QCOMPARE(image.devicePixelRatio(), 2.0);

    const ladoris::DiagramDrawing g = ladoris::layoutDiagram(kOpenC);
    const double top = line(g, "fret-0").y1, bottom = line(g, "fret-5").y1;
    const double left = line(g, "string-6").x1, right = line(g, "string-1").x1;
    // across fret 5's cell and down between strings 6 and 5: only black and
    // white, every line edge on a whole pixel
    const int y = int(2 * (line(g, "fret-4").y1 + bottom) / 2);
    int black = 0;
    // The row is scanned from 4 px left of string 6 to 4 px right of string 1, so it crosses every
    // string and nothing else.
    for (int x = int(2 * left) - 4; x <= int(2 * right) + 4; ++x) {
        QVERIFY2(pure(image.pixel(x, y)), qPrintable(QStringLiteral("x %1").arg(x)));
        black += image.pixel(x, y) == qRgb(0, 0, 0);
    }
    // Each string is 2 units wide, which at scale 2 is 4 pixels, so six strings give 24 black
    // pixels.
    QCOMPARE(black, 6 * 4);  // six strings two units wide
    // The column midway between strings 6 and 5 crosses only fret lines and the gaps between them.
    const int x = int(2 * (left + line(g, "string-5").x1) / 2);
    for (int yy = int(2 * top); yy <= int(2 * bottom) + 4; ++yy) {
        QVERIFY2(pure(image.pixel(x, yy)), qPrintable(QStringLiteral("y %1").arg(yy)));
    }
    for (const ladoris::DrawnCircle& c : g.circles) {
        if (c.filled) {
            QCOMPARE(image.pixel(int(2 * c.cx), int(2 * c.cy)), qRgb(0, 0, 0));
        }
    }
    // Six pixels above the top fret line, in the middle of the board, the pixel lies inside the
    // nut's bar.
    QCOMPARE(image.pixel(int(2 * (left + right) / 2), int(2 * top) - 6), qRgb(0, 0, 0));  // the nut

    const QImage png = QImage::fromData(ladoris::diagramPng(kOpenC), "PNG");
    QCOMPARE(png.size(), QSize(600, 720));
    // 192 dpi is 192 / 0.0254 dots per metre, which rounds to 7559.
    QCOMPARE(png.dotsPerMeterX(), 7559);  // 192 dpi
}

// The lowest fret used is 5, so there is no nut and "V" is drawn instead; scale 1 makes layout
// units equal to pixels.
void DiagramPainterTests::pictureShowsThePosition() {
    const ladoris::ChordDiagram v = makeChordDiagram({5, 5, 6, 7, 7, 5}, "A");
    const QImage image = ladoris::diagramImage(v, 1);
    const ladoris::DiagramDrawing g = ladoris::layoutDiagram(v);
    int inked = 0;
    // Dark pixels are counted in the band of the first fret row, more than 14 px left of string 6.
    for (int y = int(line(g, "fret-0").y1); y < int(line(g, "fret-1").y1); ++y) {
        for (int x = 0; x < int(line(g, "string-6").x1) - 14; ++x) {
            inked += qGray(image.pixel(x, y)) < 128;
        }
    }
    QVERIFY(inked > 20);  // "V" beside the first fret
    QCOMPARE(image.pixel(150, int(line(g, "fret-0").y1) - 5), qRgb(255, 255, 255));  // no nut
}

// The format follows the extension regardless of case: ".PNG" gives the PNG signature, while
// ".svg" and a path without an extension give SVG.
void DiagramPainterTests::fileContentByExtension() {
    QVERIFY(
        ladoris::diagramFileContent(kOpenC, QStringLiteral("/x/C.PNG")).startsWith("\x89PNG\r\n"));
    QVERIFY(ladoris::diagramFileContent(kOpenC, QStringLiteral("/x/C.svg")).startsWith("<?xml"));
    QVERIFY(ladoris::diagramFileContent(kOpenC, QStringLiteral("/x/C")).startsWith("<?xml"));
}

void DiagramPainterTests::sheetOfCMajor() {
    QTemporaryDir dir;
    const QString pdf = write(dir, QStringLiteral("C.pdf"),
                              ladoris::chordSheetPdf(kTitle, ladoris::chordSheet(kCMajor, "C")));
    const QString info = pdfInfo(pdf);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    const QString text = pdfText(pdf);
    QVERIFY2(holdsTitle(text), qPrintable(text));
    qsizetype at = 0;
    for (const char* label :
         {"позиция I · 1 из 10", "позиция II · 7 из 10", "позиция III · 2 из 10",
          "позиция V · 4 из 10", "позиция VIII · 3 из 10", "позиция XII · 5 из 10"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(label), at);
        QVERIFY2(found >= at, label);
        at = found + 1;
    }
    QCOMPARE(text.count(QStringLiteral("позиция")), 6);

    // no fingering at all: the title alone
    const QString empty =
        write(dir, QStringLiteral("none.pdf"), ladoris::chordSheetPdf(kTitle, {}));
    QVERIFY(pdfInfo(empty).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QVERIFY(holdsTitle(pdfText(empty)));
}

void DiagramPainterTests::sheetRunsOnToMorePages() {
    // Each line frets string 1 and string 6 at the same fret, except at fret 4, where string 1
    // goes to 12; that spans frets 4 to 12 and makes one box tall.
    std::vector<std::string> lines;  // a position at every fret 1 to 12, a tall box among them
    for (int fret = 1; fret <= 12; ++fret) {
        lines.push_back(QStringLiteral("%1 99 99 99 99 %2")
                            .arg(fret == 4 ? 12 : fret, 2, 10, QLatin1Char('0'))
                            .arg(fret, 2, 10, QLatin1Char('0'))
                            .toStdString());
    }
    QTemporaryDir dir;
    const QString pdf = write(dir, QStringLiteral("X.pdf"),
                              ladoris::chordSheetPdf(kTitle, ladoris::chordSheet(lines, "X")));
    // Nine boxes fit on the first page and three on the second, and the title is repeated on each
    // page.
    QVERIFY(pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString first = pdfText(pdf, 1), second = pdfText(pdf, 2);
    QVERIFY2(holdsTitle(first), qPrintable(first));
    QVERIFY2(holdsTitle(second), qPrintable(second));
    QCOMPARE(first.count(QStringLiteral("позиция")), 9);
    QVERIFY(first.contains(QStringLiteral("позиция IX · 9 из 12")));
    QCOMPARE(second.count(QStringLiteral("позиция")), 3);
    QVERIFY(second.contains(QStringLiteral("позиция X · 10 из 12")));
    QVERIFY(second.contains(QStringLiteral("позиция XII · 12 из 12")));
}

// paintChordSheet paints onto a PDF-writing QPrinter and must give the same one page with six
// positions as chordSheetPdf.
void DiagramPainterTests::sheetOnAPrinter() {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    ladoris::paintChordSheet(printer, kTitle, ladoris::chordSheet(kCMajor, "C"));
    const QString text = pdfText(printer.outputFileName());
    QVERIFY2(holdsTitle(text), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("позиция")), 6);
    QVERIFY(pdfInfo(printer.outputFileName())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

QTEST_MAIN(DiagramPainterTests)
#include "diagrampainter_test.moc"
