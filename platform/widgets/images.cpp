#include "platform/widgets/images.h"

#include <QFile>

#include "files/error.h"

namespace ladoris {

QImage toQImage(Bitmap bitmap) {
    if (bitmap.empty()) {
        return {};
    }
    // The image takes over the pixels (rows of 0xAARRGGBB, top-down, no padding,
    // which is QImage's RGB32 layout), so a big picture is not held twice.
    auto* pixels = new std::vector<uint32_t>(std::move(bitmap.pixels));
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), bitmap.width, bitmap.height,
        static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_RGB32,
        [](void* p) { delete static_cast<std::vector<uint32_t>*>(p); }, pixels);
}

QImage loadResourceBmp(const QString& qrcPath) {
    QFile file(qrcPath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error("Cannot open file " + qrcPath.toStdString());
    }
    const QByteArray bytes = file.readAll();
    return toQImage(
        decodeBmp(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

}  // namespace ladoris
