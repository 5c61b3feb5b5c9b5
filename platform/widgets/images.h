#pragma once
// Bridges between our bitmap reader and Qt images.
#include <QImage>
#include <QString>

#include "files/bmp.h"

namespace ladoris {

// The image takes over the bitmap's pixels.
QImage toQImage(Bitmap bitmap);
// Reads a BMP from the Qt resources (":/...") through our reader; a missing
// resource fails with "Cannot open file <path>".
QImage loadResourceBmp(const QString& qrcPath);

}  // namespace ladoris
