#pragma once
// Texts between the Qt-free code (UTF-8 std::string) and the controls (QString).
#include <QString>

#include <string>
#include <string_view>

namespace ladoris {

inline QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace ladoris
