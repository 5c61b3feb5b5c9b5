/*
 * Makes a new control style: "Windows" when the factory has it, else one named as the
 * application's style.
 */
#include "platform/widgets/style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace ladoris {

QStyle* makeControlStyle() {
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        return classic;
    }
    return QStyleFactory::create(QApplication::style()->name());
}

}  // namespace ladoris
