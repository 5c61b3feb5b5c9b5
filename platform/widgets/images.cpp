#include "platform/widgets/images.h"

#include <QFile>
#include <cstring>

#include "platform/core/error.h"

namespace ladoris {

QImage toQImage(const Bitmap& bitmap) {
    if (bitmap.empty()) {
        return {};
    }
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    const size_t w = static_cast<size_t>(bitmap.width);
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(image.scanLine(y), bitmap.pixels.data() + static_cast<size_t>(y) * w,
                    w * sizeof(uint32_t));
    }
    return image;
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
