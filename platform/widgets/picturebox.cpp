/*
 * A QLabel that paints its own QImage rather than QLabel's pixmap. The picture is set directly or
 * produced on demand by the stored make_, which picture() calls once and drops, so later reads
 * return the cached image. paintEvent catches any failure of that call and posts it to the
 * application's event loop, where guarded reports it.
 */
#include "platform/widgets/picturebox.h"

#include <QCoreApplication>
#include <QPainter>
#include <exception>

#include "files/bmp.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/images.h"

namespace ladoris {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    // With no system background and no auto fill, the parts the picture does not cover are left
    // unpainted.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void PictureBox::loadFromFile(const QString& bareName) {
    const QByteArray name = bareName.toUtf8();
    setImage(toQImage(
        loadBmpFile(std::string_view(name.constData(), static_cast<size_t>(name.size())))));
}

void PictureBox::setImage(const QImage& image) {
    make_ = nullptr;
    image_ = image;
    update();
}

void PictureBox::setImageLater(std::function<QImage()> make) {
    image_ = QImage();
    make_ = std::move(make);
    update();
}

const QImage& PictureBox::picture() const {
    if (make_) {
        // make_ is moved out and cleared before the call, so a make that throws is never called
        // again and image_ stays the null image setImageLater left.
        const auto make = std::move(make_);
        make_ = nullptr;
        image_ = make();
    }
    return image_;
}

void PictureBox::clearPicture() {
    setImage(QImage());
}

void PictureBox::paintEvent(QPaintEvent*) {
    // A picture made here that fails to be made leaves the box without it; the
    // failure goes to the error box once painting is over, never into Qt.
    const QImage* image = nullptr;
    try {
        image = &picture();
    } catch (...) {
        // The exception is carried as an exception_ptr into a queued call on the application
        // object, so it is rethrown only after paintEvent has returned.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [failure = std::current_exception()] {
                guarded([&failure] { std::rethrow_exception(failure); });
            },
            Qt::QueuedConnection);
        return;
    }
    if (image->isNull()) {
        return;
    }
    QPainter p(this);
    p.setClipRect(rect());
    p.drawImage(QPoint(0, 0), *image);
}

}  // namespace ladoris
