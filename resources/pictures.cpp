#include "resources/pictures.h"

#include <QtCore/qglobal.h>

// The resource's init function lives in the global namespace.
static void initPicturesResource() {
    Q_INIT_RESOURCE(pictures);
}

namespace ladoris {

void initPictures() {
    initPicturesResource();
}

}  // namespace ladoris
