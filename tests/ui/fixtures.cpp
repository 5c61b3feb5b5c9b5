/*
 * Builds the bytes of the small files the window tests need and writes them out. bitmap assembles
 * an uncompressed 24-bit BMP field by field through the little-endian helpers put32 and put16.
 * aplFile turns fingering lines into file bytes through fingerings_test::aplText. write saves any
 * of these byte arrays under a file name.
 */
#include "fixtures.h"

#include <QFile>

#include "tests/fingerings/aplfile.h"

namespace fixtures {

namespace {

// Writes v least significant byte first, as BMP fields are stored; 0x12345678 becomes the bytes 78
// 56 34 12.
void put32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void put16(QByteArray& out, quint16 v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

}  // namespace

QByteArray bitmap(int width, int height) {
    // Each row of 3-byte pixels is padded up to a multiple of 4 bytes; width 5 gives 15 bytes, and
    // (15 + 3) / 4 * 4 = 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int imageBytes = rowBytes * height;
    QByteArray out("BM");
    // Total file size: 54 header bytes (the 14-byte file header plus the 40-byte info header
    // written below) followed by the pixel data.
    put32(out, static_cast<quint32>(54 + imageBytes));
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<quint32>(width));
    // A positive height means rows are stored bottom-up, as BMP readers expect by default.
    put32(out, static_cast<quint32>(height));
    put16(out, 1);
    put16(out, 24);
    // Compression 0: raw pixels, so the image size below is exactly rowBytes * height, padding
    // included.
    put32(out, 0);
    put32(out, static_cast<quint32>(imageBytes));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // Padding bytes get the same value as pixel bytes, which is harmless because readers skip
    // them.
    out.append(imageBytes, static_cast<char>(0x40));
    return out;
}

QByteArray aplFile(std::initializer_list<std::string_view> lines) {
    return QByteArray::fromStdString(fingerings_test::aplText(lines));
}

// Truncate replaces any earlier content. If the file cannot be opened, nothing is written and
// nothing is reported.
void write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

}  // namespace fixtures
