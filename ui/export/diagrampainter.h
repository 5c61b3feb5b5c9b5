#pragma once
// Chord boxes painted with QPainter: the picture (PNG) and the chord sheet
// (PDF, or any paged device such as a printer). They paint the drawing of
// diagram/layout.h, the same one the SVG writes.
//
// Sharp at a scale of 2: the picture is painted at a device pixel ratio of 2,
// two pixels per unit of the drawing (600 × 720 pixels for a box of five
// frets), and every string, fret and the nut lie on whole units, so their
// edges fall on whole pixels and are drawn without grey fringes. Its physical
// resolution says 192 dpi, so a viewer that honours it shows it at the
// drawing's own 300 × 360.
#include <QByteArray>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <vector>

#include "diagram/chorddiagram.h"
#include "diagram/sheet.h"

namespace ladoris {

// Paints the box at the painter's origin, one unit of the drawing per unit of
// the painter's coordinates, on a white ground.
void paintDiagram(QPainter& painter, const ChordDiagram& diagram);

// The box as a picture of `scale` pixels per unit, with that device pixel ratio.
QImage diagramImage(const ChordDiagram& diagram, int scale = 2);
// diagramImage at scale 2 as PNG bytes.
QByteArray diagramPng(const ChordDiagram& diagram);
// What a diagram saved as `path` holds: PNG when the name ends in ".png" (in
// any case), else SVG (diagram/svg.h).
QByteArray diagramFileContent(const ChordDiagram& diagram, const QString& path);

// The chord sheet on a paged device (a PDF writer, a printer): on every page
// the title (the summary line, wrapped to the page's width), then the boxes
// three to a row, three rows to a page, each with its label centred under it;
// a box drawn taller than five frets is shrunk to its place. More pages as
// needed; a sheet without boxes is one page with the title. Paints within the
// device's page (its margins are the device's own). Raises ladoris::Error when
// the device cannot be painted on.
void paintChordSheet(QPagedPaintDevice& device, const QString& title,
                     const std::vector<SheetDiagram>& sheet);
// The sheet as a PDF of A4 pages with margins of 15 mm, titled `title`.
QByteArray chordSheetPdf(const QString& title, const std::vector<SheetDiagram>& sheet);

}  // namespace ladoris
