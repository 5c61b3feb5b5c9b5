#include "platform/widgets/picturebox.h"

#include <QPainter>

#include "platform/core/bmp.h"
#include "platform/widgets/images.h"

namespace ladoris {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void PictureBox::loadFromFile(const QString& bareName) {
    const QByteArray name = bareName.toUtf8();
    setImage(toQImage(
        loadBmpFile(std::string_view(name.constData(), static_cast<size_t>(name.size())))));
}

void PictureBox::setImage(const QImage& image) {
    image_ = image;
    update();
}

void PictureBox::clearPicture() {
    setImage(QImage());
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        return;
    }
    QPainter p(this);
    p.setClipRect(rect());
    p.drawImage(QPoint(0, 0), image_);
}

}  // namespace ladoris
