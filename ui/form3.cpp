/*
 * Builds the about window: a picture that fills the client area, three bold labels over it and a
 * close button. The labels are made after the picture, so they paint over it. The picture and the
 * button's glyph are only decoded when the window is first shown, so creating the window reads no
 * image. A click on the button runs BitBtn1Click, which closes the window.
 */
#include "ui/form3.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/look.h"
#include "platform/widgets/picturebox.h"

// The program's one about window; it starts null.
TForm3* Form3 = nullptr;

namespace {

ladoris::Label* makeTitleLabel(QWidget* parent, const char* name, int left, int top,
                               const QString& text, int pixelSize) {
    // Measured when the window is first shown.
    auto* label = new ladoris::Label(parent, ladoris::Label::Sizing::WhenShown);
    label->setObjectName(QString::fromLatin1(name));
    // The font is set before the text, so the label's size is measured in this bold font: 16
    // pixels for the title and version, 13 for the credit line.
    label->setFont(ladoris::uiFont(pixelSize, true));
    label->move(left, top);
    label->setText(text);
    return label;
}

}  // namespace

TForm3::TForm3() : ladoris::Form(false) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(ladoris::defaultFont());
    setAutoFillBackground(true);
    setClientSize(457, 184);

    Image1 = new ladoris::PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 457, 185);
    // Decoded when the window is first shown.
    Image1->setImageLater(
        [] { return ladoris::builtInPicture(QStringLiteral(":/res/about_guitar.bmp")); });
    Image1->setAccessibleName(QStringLiteral("Гитара"));

    Label1 = makeTitleLabel(this, "Label1", 16, 8, QStringLiteral("Ладорис"), 16);
    Label2 = makeTitleLabel(this, "Label2", 16, 40, QStringLiteral("Версия 2.0"), 16);
    Label3 = makeTitleLabel(this, "Label3", 8, 160,
                            QStringLiteral("Аккорды и аппликатуры для гитары"), 13);

    BitBtn1 = new ladoris::GlyphButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(360, 152, 83, 25);
    BitBtn1->setText(QStringLiteral("&Закрыть"));
    BitBtn1->setGlyphLater(
        [] { return ladoris::builtInPicture(QStringLiteral(":/res/glyph_close18.bmp")); }, 2);
    BitBtn1->setAccessibleName(QStringLiteral("Закрыть"));
    // The close button holds the focus from the start, so Space presses it without a Tab first.
    BitBtn1->setFocus(Qt::OtherFocusReason);

    ladoris::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
}

TForm3::~TForm3() = default;

void TForm3::BitBtn1Click() {
    close();
}
