// A reference for scripts/profile-startup.sh, not for the benchmark: the bare
// window with two lines of text on it, one in each face the main window first
// shows (11 pixels regular, 16 pixels bold), after the program's own font
// set-up. What it costs beyond the bare window is what any text costs.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "platform/widgets/fonts.h"

namespace {

QFont face(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

int main(int argc, char** argv) {
    ladoris::useProgramFonts();
    QApplication app(argc, argv);
    QWidget window;
    auto* regular = new QLabel(QStringLiteral("Основной тон: Струна 1 2 3"), &window);
    regular->setFont(face(11, false));
    regular->move(8, 8);
    auto* bold = new QLabel(QStringLiteral("ЕВРОПА 1 6"), &window);
    bold->setFont(face(16, true));
    bold->move(8, 40);
    window.show();
    return QApplication::exec();
}
