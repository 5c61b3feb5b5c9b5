// The SVG of a chord box, parsed back with Qt's XML reader and drawn by an
// outside renderer: its parts stand where the box says, for either hand.
#include "diagram/svg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

namespace {

using ladoris::Hand;
using ladoris::makeChordDiagram;

// One start tag: its name, its attributes by qualified name, and the text gathered for it.
// number() gives NaN when the attribute is missing, so every comparison made with it fails instead
// of passing by chance.
struct Element {
    QString tag;
    std::map<QString, QString> attributes;
    QString text;
    double number(const char* name) const {
        const auto it = attributes.find(QString::fromLatin1(name));
        return it == attributes.end() ? qQNaN() : it->second.toDouble();
    }
};

// Every element with an id, by id, and the document's root and title.
struct Parsed {
    Element root;
    QString title;
    std::map<QString, Element> byId;
    bool has(const QString& id) const { return byId.count(id) != 0; }
    // std::map::at throws when the id is absent, and gtest reports the throw as a failure of the
    // test.
    const Element& at(const QString& id) const { return byId.at(id); }
    // Each string is a line whose x1 gives its x. The fret line "fret-0" is the top of the box,
    // and "fret-N" is the bottom of row N.
    double stringX(int string) const {
        return at(QStringLiteral("string-%1").arg(string)).number("x1");
    }
    double fretY(int line) const { return at(QStringLiteral("fret-%1").arg(line)).number("y1"); }
    QStringList ids(const QString& prefix) const {
        QStringList list;
        for (const auto& [id, e] : byId) {
            if (id.startsWith(prefix)) {
                list << id;
            }
        }
        // Sorting makes the comparison with an expected list independent of map order; the order
        // is by text, not by number.
        list.sort();
        return list;
    }
};

Parsed parse(const std::string& svg) {
    Parsed p;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    // The ids of the open elements, outermost first ("" for one without);
    // the text of an element, or of a <title> inside it, is the element's.
    QStringList open;
    // Set by each start tag that is a <title> and cleared by any start or end tag, so it holds
    // only while reading text directly inside a title.
    bool inTitle = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Element e;
            e.tag = xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                e.attributes[a.qualifiedName().toString()] = a.value().toString();
            }
            inTitle = e.tag == QLatin1String("title");
            if (e.tag == QLatin1String("svg")) {
                p.root = e;
                // The root must be in the SVG namespace, not merely be called svg.
                EXPECT_EQ(xml.namespaceUri().toString(),
                          QStringLiteral("http://www.w3.org/2000/svg"));
            }
            const QString id = e.attributes[QStringLiteral("id")];
            if (!id.isEmpty()) {
                // Ids must be unique, because byId keeps a single element for each id.
                EXPECT_FALSE(p.has(id)) << "id twice: " << id.toStdString();
                p.byId[id] = e;
            }
            // A <title> pushes its parent's id instead of its own, so its text is credited to the
            // parent: a title "o" inside "open-1" becomes open-1's text.
            open << (inTitle && !open.isEmpty() ? open.back() : id);
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            const QString owner = open.isEmpty() ? QString() : open.back();
            // With two open entries, the title sits directly under the root <svg>, so its text is
            // the document title rather than text of any element.
            if (inTitle && open.size() == 2) {
                p.title += xml.text();  // the document's own title, under <svg>
            } else if (!owner.isEmpty()) {
                p.byId[owner].text += xml.text();
            }
        } else if (xml.isEndElement()) {
            if (!open.isEmpty()) {
                open.pop_back();
            }
            inTitle = false;
        }
    }
    // A reader error fails the test, but whatever was read before it is still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return p;
}

// The centre of a mute mark's two strokes, from its path.
QPointF crossCentre(const Element& e) {
    // Each run of digits, dots and an optional minus is read as a number, so command letters and
    // separators are skipped. The two strokes must give exactly eight numbers, and the centre is
    // the midpoint of the first stroke's two end points; on a wrong count, the failure is logged
    // and (0, 0) is returned.
    QList<double> n;
    static const QRegularExpression number(QStringLiteral("-?[0-9.]+"));
    for (const QRegularExpressionMatch& m :
         number.globalMatch(e.attributes.at(QStringLiteral("d")))) {
        n << m.captured().toDouble();
    }
    EXPECT_EQ(n.size(), 8);
    return n.size() == 8 ? QPointF((n[0] + n[2]) / 2, (n[1] + n[3]) / 2) : QPointF();
}

// A dot on `string` in the `row`-th fret shown (from 1).
void expectDot(const Parsed& p, int string, int row) {
    // Row r lies between fret lines r − 1 and r, so a dot in row 1 sits between the top line and
    // fret-1. The ASSERT returns only from this helper, and the test goes on.
    const QString id = QStringLiteral("dot-%1").arg(string);
    ASSERT_TRUE(p.has(id)) << id.toStdString();
    const Element& dot = p.at(id);
    EXPECT_EQ(dot.tag, QStringLiteral("circle"));
    EXPECT_DOUBLE_EQ(dot.number("cx"), p.stringX(string)) << id.toStdString();
    EXPECT_GT(dot.number("cy"), p.fretY(row - 1)) << id.toStdString();
    EXPECT_LT(dot.number("cy"), p.fretY(row)) << id.toStdString();
}

TEST(DiagramSvg, OpenCAsChordBooksPrintIt) {
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        SCOPED_TRACE(hand == Hand::Right ? "right" : "left");
        const Parsed p = parse(diagramSvg(makeChordDiagram({0, 1, 0, 2, 3, 99}, "C", "", 0, hand)));
        EXPECT_EQ(p.root.attributes.at(QStringLiteral("version")), QStringLiteral("1.1"));
        EXPECT_EQ(p.title, QStringLiteral("C"));
        EXPECT_EQ(p.at(QStringLiteral("name")).text, QStringLiteral("C"));
        EXPECT_EQ(p.at(QStringLiteral("name")).tag, QStringLiteral("text"));
        EXPECT_FALSE(p.has(QStringLiteral("caption")));
        EXPECT_FALSE(p.has(QStringLiteral("position")));
        EXPECT_FALSE(p.has(QStringLiteral("barre")));
        ASSERT_TRUE(p.has(QStringLiteral("nut")));
        // SVG y grows downward, so the nut's y must be at or above the top fret line.
        EXPECT_LE(p.at(QStringLiteral("nut")).number("y"), p.fretY(0));

        // strings lowest first from the left, or from the right mirrored
        for (int string = 6; string > 1; --string) {
            if (hand == Hand::Right) {
                EXPECT_LT(p.stringX(string), p.stringX(string - 1));
            } else {
                EXPECT_GT(p.stringX(string), p.stringX(string - 1));
            }
        }
        EXPECT_EQ(p.ids(QStringLiteral("fret-")).size(), 6);  // five frets shown
        EXPECT_EQ(p.ids(QStringLiteral("dot-")),
                  QStringList(
                      {QStringLiteral("dot-2"), QStringLiteral("dot-4"), QStringLiteral("dot-5")}));
        // With the box starting at fret 1, a dot's row equals its fret, so string 5 at fret 3 is
        // in row 3.
        expectDot(p, 5, 3);
        expectDot(p, 4, 2);
        expectDot(p, 2, 1);

        EXPECT_EQ(p.ids(QStringLiteral("open-")),
                  QStringList({QStringLiteral("open-1"), QStringLiteral("open-3")}));
        for (const int string : {3, 1}) {
            const Element& o = p.at(QStringLiteral("open-%1").arg(string));
            EXPECT_DOUBLE_EQ(o.number("cx"), p.stringX(string));
            // The whole circle, its centre plus its radius, must sit above the nut.
            EXPECT_LT(o.number("cy") + o.number("r"), p.at(QStringLiteral("nut")).number("y"));
            EXPECT_EQ(o.text, QStringLiteral("o"));  // named for a reader of the file
        }
        EXPECT_EQ(p.ids(QStringLiteral("mute-")), QStringList({QStringLiteral("mute-6")}));
        EXPECT_EQ(p.at(QStringLiteral("mute-6")).text, QStringLiteral("x"));
        // The cross must be centred on string 6 and above the nut.
        const QPointF x = crossCentre(p.at(QStringLiteral("mute-6")));
        EXPECT_DOUBLE_EQ(x.x(), p.stringX(6));
        EXPECT_LT(x.y(), p.at(QStringLiteral("nut")).number("y"));
    }
}

TEST(DiagramSvg, BarreAcrossItsStrings) {
    const Parsed f = parse(diagramSvg(makeChordDiagram({1, 1, 2, 3, 3, 1}, "F")));
    ASSERT_TRUE(f.has(QStringLiteral("barre")));
    const Element& barre = f.at(QStringLiteral("barre"));
    // The barre rectangle must reach past both outer strings and be centred vertically within the
    // first row.
    EXPECT_LT(barre.number("x"), f.stringX(6));
    EXPECT_GT(barre.number("x") + barre.number("width"), f.stringX(1));
    const double middle = barre.number("y") + barre.number("height") / 2;
    EXPECT_GT(middle, f.fretY(0));
    EXPECT_LT(middle, f.fretY(1));
    EXPECT_TRUE(f.has(QStringLiteral("nut")));

    // a barre short of string 1, mirrored: it covers strings 6 to 2 and not 1
    const Parsed b =
        parse(diagramSvg(makeChordDiagram({99, 8, 8, 10, 10, 8}, "Cm", "", 0, Hand::Left)));
    const Element& short_ = b.at(QStringLiteral("barre"));
    const double from = short_.number("x"), to = from + short_.number("width");
    // The box is {8, 6, 2}: in either direction, the rectangle must cover strings 2 to 6 without
    // reaching string 1.
    EXPECT_TRUE(from < b.stringX(2) && to > b.stringX(6));
    EXPECT_FALSE(from < b.stringX(1) && to > b.stringX(1));
}

TEST(DiagramSvg, PositionBesideTheFirstFretAndNoNut) {
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        const Parsed p = parse(diagramSvg(makeChordDiagram({5, 5, 6, 7, 7, 5}, "A", "", 0, hand)));
        // Starting at fret 5 gives no nut. The Roman "V" sits level with the first row, beyond
        // string 6 on whichever side the hand puts it.
        EXPECT_FALSE(p.has(QStringLiteral("nut")));
        ASSERT_TRUE(p.has(QStringLiteral("position")));
        const Element& v = p.at(QStringLiteral("position"));
        EXPECT_EQ(v.text, QStringLiteral("V"));
        EXPECT_GT(v.number("y"), p.fretY(0));
        EXPECT_LT(v.number("y"), p.fretY(1));
        // outside the box, on the side of the lowest string
        if (hand == Hand::Right) {
            EXPECT_LT(v.number("x"), p.stringX(6));
        } else {
            EXPECT_GT(v.number("x"), p.stringX(6));
        }
        expectDot(p, 5, 3);  // fret 7 is the third shown from V
        // Fret 6 is the second row shown from V, and fret 5 the first.
        expectDot(p, 3, 2);
        expectDot(p, 1, 1);
    }
}

TEST(DiagramSvg, LongShapeShowsMoreFretsAndTallerPicture) {
    const Parsed p = parse(diagramSvg(makeChordDiagram({8, 99, 99, 99, 99, 1}, "X")));
    // Frets 1 to 8 need eight rows, which means nine fret lines from fret-0 to fret-8. The picture
    // must extend below the last line.
    EXPECT_EQ(p.ids(QStringLiteral("fret-")).size(), 9);
    expectDot(p, 1, 8);
    EXPECT_GT(p.root.number("height"), p.fretY(8));
}

TEST(DiagramSvg, CaptionAndTextsEscaped) {
    // The & and < in the tuning must be escaped, or the parse fails; after parsing, the caption
    // must equal the raw text. All six strings are open, so there are six open marks and no dots.
    const Parsed p =
        parse(diagramSvg(makeChordDiagram({0, 0, 0, 0, 0, 0}, "C#m7", "Open G & <слайд>", 2)));
    EXPECT_EQ(p.at(QStringLiteral("caption")).text,
              QStringLiteral("Open G & <слайд>, каподастр 2"));
    EXPECT_EQ(p.title, QStringLiteral("C#m7"));
    EXPECT_TRUE(p.ids(QStringLiteral("dot-")).isEmpty());
    EXPECT_EQ(p.ids(QStringLiteral("open-")).size(), 6);
}

// rsvg-convert, as a standard renderer: the picture is 300 × 360, dots dark,
// the cells between them white, the name drawn.
TEST(DiagramSvg, StandardRendererDrawsIt) {
    const std::string svg = diagramSvg(makeChordDiagram({0, 1, 0, 2, 3, 99}, "C"));
    const Parsed p = parse(svg);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("C.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(svg));
    file.close();
    const QString png = dir.filePath(QStringLiteral("C.png"));
    QProcess rsvg;
    // The renderer's path comes from the LADORIS_RSVG_CONVERT macro; the test waits up to 30 s and
    // requires exit code 0, printing the renderer's error output if it fails.
    rsvg.start(QStringLiteral(LADORIS_RSVG_CONVERT), {QStringLiteral("-o"), png, file.fileName()});
    ASSERT_TRUE(rsvg.waitForFinished(30000));
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    QImage image(png);
    ASSERT_EQ(image.size(), QSize(300, 360));
    // Coordinates are truncated to whole pixels. qGray ranges from 0 for black to 255 for white.
    const auto grey = [&](double x, double y) { return qGray(image.pixel(int(x), int(y))); };
    for (const int string : {5, 4, 2}) {
        const Element& dot = p.at(QStringLiteral("dot-%1").arg(string));
        EXPECT_LT(grey(dot.number("cx"), dot.number("cy")), 64) << string;
    }
    // the middle of fret 4's cell between strings 2 and 1 is empty
    EXPECT_GT(grey((p.stringX(2) + p.stringX(1)) / 2, (p.fretY(3) + p.fretY(4)) / 2), 240);
    // Two pixels below the nut's y on string 3 must be dark.
    EXPECT_LT(grey(p.stringX(3), p.at(QStringLiteral("nut")).number("y") + 2), 64);
    int inked = 0;
    // Dark pixels are counted across the band from the top down to 10 px above the open marks'
    // centres, where the name is drawn.
    for (int y = 0; y < int(p.at(QStringLiteral("open-1")).number("cy")) - 10; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += qGray(image.pixel(x, y)) < 128;
        }
    }
    EXPECT_GT(inked, 50);  // the name "C"
}

}  // namespace
