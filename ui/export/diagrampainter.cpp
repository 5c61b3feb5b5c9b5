// Painting chord boxes: the picture and the chord sheet.
#include "ui/export/diagrampainter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "diagram/layout.h"
#include "diagram/svg.h"
#include "files/error.h"

namespace ladoris {

namespace {

// The explicit length takes every byte of the string, with no reliance on a terminating zero.
QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The size is in pixels, so text is measured in the drawing's own units whatever the device's dpi;
// the painter's scale alone decides how large it ends up. The style hint picks a sans-serif face
// when kDiagramFont is not installed.
QFont drawingFont(int pixelSize, bool bold) {
    QFont font(QString::fromLatin1(kDiagramFont));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Layers go down in a fixed order: white ground, lines, crosses, rounded rectangles, circles, then
// texts, each later layer covering the earlier ones. save() and restore() hand the painter back
// with the caller's pen, brush, font and hints. Flat caps end each line exactly at its end points,
// with no extension by half its width.
void paintDrawing(QPainter& p, const DiagramDrawing& g) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, g.width, g.height), Qt::white);

    QPen pen(Qt::black);
    pen.setCapStyle(Qt::FlatCap);
    p.setBrush(Qt::NoBrush);
    for (const DrawnLine& l : g.lines) {
        pen.setWidthF(l.width);
        p.setPen(pen);
        p.drawLine(QLineF(l.x1, l.y1, l.x2, l.y2));
    }
    for (const DrawnCross& c : g.crosses) {
        pen.setWidthF(c.lineWidth);
        p.setPen(pen);
        p.drawLine(QLineF(c.cx - c.half, c.cy - c.half, c.cx + c.half, c.cy + c.half));
        p.drawLine(QLineF(c.cx - c.half, c.cy + c.half, c.cx + c.half, c.cy - c.half));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const DrawnRect& r : g.rects) {
        p.drawRoundedRect(QRectF(r.x, r.y, r.width, r.height), r.radius, r.radius);
    }
    // Filled dots have no pen, so they are exactly r wide on each side. Open circles are stroked
    // at lineWidth, centred on the radius.
    for (const DrawnCircle& c : g.circles) {
        if (c.filled) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
        } else {
            pen.setWidthF(c.lineWidth);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(QPointF(c.cx, c.cy), c.r, c.r);
    }
    p.setPen(Qt::black);
    for (const DrawnText& t : g.texts) {
        const QFont font = drawingFont(t.size, t.bold);
        p.setFont(font);
        const QString s = text(t.text);
        // The width is measured with the device's metrics, so the anchor shifts the text by what
        // it really takes. A text 20 wide at x = 150 starts at 140 when Middle and at 130 when
        // End; t.y is the baseline.
        const double width = QFontMetricsF(font, p.device()).horizontalAdvance(s);
        double x = t.x;
        if (t.anchor == TextAnchor::Middle) {
            x -= width / 2;
        } else if (t.anchor == TextAnchor::End) {
            x -= width;
        }
        p.drawText(QPointF(x, t.y), s);
    }
    p.restore();
}

}  // namespace

void paintDiagram(QPainter& painter, const ChordDiagram& diagram) {
    paintDrawing(painter, layoutDiagram(diagram));
}

// The image's size is rounded up to whole pixels: at scale 2 a 300 × 360 drawing gives 600 × 720.
// The device pixel ratio lets the painter keep working in drawing units. The stated resolution is
// 96 dpi times the scale, so scale 2 gives 192 dpi, lround(192 / 0.0254) = 7559 dots per metre.
QImage diagramImage(const ChordDiagram& diagram, int scale) {
    const DiagramDrawing g = layoutDiagram(diagram);
    QImage image(static_cast<int>(std::ceil(g.width * scale)),
                 static_cast<int>(std::ceil(g.height * scale)), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    const int dotsPerMeter = static_cast<int>(std::lround(96 * scale / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    paintDrawing(painter, g);
    return image;
}

// The buffer writes straight into `bytes`, and a failed PNG encoding raises Error rather than
// returning an empty array.
QByteArray diagramPng(const ChordDiagram& diagram) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!diagramImage(diagram).save(&buffer, "PNG")) {
        throw Error("Не удалось сделать картинку PNG");
    }
    return bytes;
}

// Any other name, including one without an extension, gets the SVG text.
QByteArray diagramFileContent(const ChordDiagram& diagram, const QString& path) {
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        return diagramPng(diagram);
    }
    return QByteArray::fromStdString(diagramSvg(diagram));
}

// `pt` turns point sizes into device pixels, so gaps and fonts keep their physical size on any
// device. Cell and box sizes are worked out once, from the first title's height. The box height is
// the smaller of a five-fret box's 300:360 shape and what the cell leaves after the label and a
// gap. Each drawing is then scaled to fit both limits and centred in its column: a drawing 432
// high is shrunk to boxHeight / 432 and comes out narrower.
void paintChordSheet(QPagedPaintDevice& device, const QString& title,
                     const std::vector<SheetDiagram>& sheet) {
    constexpr int kColumns = 3;
    constexpr int kRows = 3;
    QPainter p;
    if (!p.begin(&device)) {
        throw Error("Не удалось начать печать листа аккорда");
    }
    const double pt = device.logicalDpiY() / 72.0;  // device pixels per point
    const QRectF page(0, 0, device.width(), device.height());

    QFont titleFont(QString::fromLatin1(kDiagramFont));
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPointSizeF(13);
    titleFont.setBold(true);
    QFont labelFont = titleFont;
    labelFont.setPointSizeF(9);
    labelFont.setBold(false);

    const auto paintTitle = [&] {
        p.setFont(titleFont);
        p.setPen(Qt::black);
        QRectF used;
        p.drawText(page, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title, &used);
        return used.bottom() + 14 * pt;
    };

    const double cellWidth = page.width() / kColumns;
    const double boxWidth = cellWidth - 12 * pt;
    double top = paintTitle();
    const double labelHeight = QFontMetricsF(labelFont, &device).height();
    const double cellHeight = (page.height() - top) / kRows;
    const double boxHeight =
        std::min(boxWidth * 360 / 300, cellHeight - labelHeight - 12 * pt);  // five frets

    for (size_t i = 0; i < sheet.size(); ++i) {
        // Nine boxes go on each page. Index 9 gives onPage 0 and starts a new page with its title
        // again; index 4 lands in column 1, row 1.
        const size_t onPage = i % (kColumns * kRows);
        if (i > 0 && onPage == 0) {
            if (!device.newPage()) {
                throw Error("Не удалось начать новую страницу листа аккорда");
            }
            top = paintTitle();
        }
        const double left = static_cast<double>(onPage % kColumns) * cellWidth;
        const double y = top + static_cast<double>(onPage / kColumns) * cellHeight;

        const DiagramDrawing g = layoutDiagram(sheet[i].diagram);
        const double scale = std::min(boxWidth / g.width, boxHeight / g.height);
        p.save();
        p.translate(left + (cellWidth - g.width * scale) / 2, y);
        p.scale(scale, scale);
        paintDrawing(p, g);
        p.restore();

        p.setFont(labelFont);
        p.setPen(Qt::black);
        p.drawText(QRectF(left, y + boxHeight + 4 * pt, cellWidth, labelHeight),
                   Qt::AlignHCenter | Qt::AlignTop, text(sheet[i].label));
    }
    p.end();
}

// The writer lives in its own block, so it is destroyed before the bytes are returned.
QByteArray chordSheetPdf(const QString& title, const std::vector<SheetDiagram>& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Ладорис"));
        paintChordSheet(writer, title, sheet);
    }
    return bytes;
}

}  // namespace ladoris
