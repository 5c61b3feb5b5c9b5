#pragma once
// Small files the window tests write into their temporary working directory.
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <string_view>

namespace fixtures {

// A 24-bit bitmap of the given size, every pixel of one colour.
QByteArray bitmap(int width, int height);
// A fingering file: the lines (UTF-8 here, written in Windows-1251), each ended
// by CR LF.
QByteArray aplFile(std::initializer_list<std::string_view> lines);
void write(const QString& name, const QByteArray& bytes);

}  // namespace fixtures
