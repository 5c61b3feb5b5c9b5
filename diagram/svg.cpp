// Writing a chord box's drawing as SVG.
#include "diagram/svg.h"

#include <cstdio>

#include "diagram/layout.h"

namespace ladoris {

namespace {

// A coordinate as SVG writes it: at most two decimals, no trailing zeros.
std::string num(double value) {
    // "%.2f" always writes a point, so stripping zeros cannot eat an integer's digits: 300.00
    // becomes "300", 42.50 becomes "42.5", and -0.00 becomes "0".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Replaces the five XML-special characters, so names with "&" or quotes stay well formed in text
// and in attribute values; all other bytes, UTF-8 included, pass through unchanged.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// An empty name writes no id attribute at all.
std::string id(const std::string& name) {
    return name.empty() ? std::string() : " id=\"" + escaped(name) + "\"";
}

const char* anchorName(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::Start:
            return "start";
        case TextAnchor::Middle:
            return "middle";
        case TextAnchor::End:
            return "end";
    }
    // Reached only by a value outside the enumerators.
    return "start";
}

}  // namespace

std::string diagramSvg(const ChordDiagram& diagram) {
    const DiagramDrawing g = layoutDiagram(diagram);
    const std::string w = num(g.width);
    const std::string h = num(g.height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    svg += "<title>" + escaped(diagram.name) + "</title>\n";
    svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    // The stroked group holds the lines and crosses; fill="none" keeps the crosses' paths from
    // being filled.
    svg += "<g stroke=\"#000000\" stroke-linecap=\"butt\" fill=\"none\">\n";
    for (const DrawnLine& l : g.lines) {
        svg += "<line" + id(l.id) + " x1=\"" + num(l.x1) + "\" y1=\"" + num(l.y1) + "\" x2=\"" +
               num(l.x2) + "\" y2=\"" + num(l.y2) + "\" stroke-width=\"" + num(l.width) + "\"/>\n";
    }
    // The "x" of a string not played carries its letter as its title, as the
    // "o" of an open string does, for whoever reads the file rather than sees it.
    for (const DrawnCross& c : g.crosses) {
        const std::string a = num(c.cx - c.half), b = num(c.cx + c.half);
        const std::string top = num(c.cy - c.half), low = num(c.cy + c.half);
        // Two strokes, each drawn from one corner of the square to the opposite corner.
        svg += "<path" + id(c.id) + " d=\"M" + a + " " + top + "L" + b + " " + low + "M" + a + " " +
               low + "L" + b + " " + top + "\" stroke-width=\"" + num(c.lineWidth) +
               "\"><title>x</title></path>\n";
    }
    // The filled group gives the rects, dots and texts a black fill; the rings override it with
    // fill="none" and a stroke.
    svg += "</g>\n<g fill=\"#000000\">\n";
    for (const DrawnRect& r : g.rects) {
        svg += "<rect" + id(r.id) + " x=\"" + num(r.x) + "\" y=\"" + num(r.y) + "\" width=\"" +
               num(r.width) + "\" height=\"" + num(r.height) + "\"";
        if (r.radius > 0) {
            // Corner radii are written only when nonzero: the barre's 14 rounds it into a capsule,
            // while the nut's 0 stays square.
            svg += " rx=\"" + num(r.radius) + "\" ry=\"" + num(r.radius) + "\"";
        }
        svg += "/>\n";
    }
    for (const DrawnCircle& c : g.circles) {
        svg += "<circle" + id(c.id) + " cx=\"" + num(c.cx) + "\" cy=\"" + num(c.cy) + "\" r=\"" +
               num(c.r) + "\"";
        if (!c.filled) {
            svg += " fill=\"none\" stroke=\"#000000\" stroke-width=\"" + num(c.lineWidth) +
                   "\"><title>o</title></circle>\n";
        } else {
            svg += "/>\n";
        }
    }
    for (const DrawnText& t : g.texts) {
        // The font size is an int, so it is written with to_string rather than num.
        svg += "<text" + id(t.id) + " x=\"" + num(t.x) + "\" y=\"" + num(t.y) +
               "\" font-family=\"'" + std::string(kDiagramFont) + "', sans-serif\" font-size=\"" +
               std::to_string(t.size) + "\"";
        if (t.bold) {
            svg += " font-weight=\"bold\"";
        }
        svg += std::string(" text-anchor=\"") + anchorName(t.anchor) + "\">" + escaped(t.text) +
               "</text>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace ladoris
