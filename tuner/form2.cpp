#include "tuner/form2.h"

#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSpinBox>
#include <cstring>
#include <string>

#include "platform/audio/wavedevice.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/look.h"
#include "resources/pictures.h"
#include "tuner/shadowlabel.h"
#include "tuner/tunerlook.h"

TForm2* Form2 = nullptr;

namespace {

using WaveName = char[260];

// The tone of each string: a five-character file name followed by NULs.
constexpr WaveName kWaveNames[6] = {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav"};
static_assert(sizeof(kWaveNames[0]) == sizeof(TForm2::FWaveName));

const char* const kStringItems[6] = {"1 струна", "2 струна", "3 струна",
                                     "4 струна", "5 струна", "6 струна"};

ladoris::GlyphButton* makeButton(QWidget* parent, const char* name, int left, const char* hint,
                                 const char* glyph) {
    auto* b = new ladoris::GlyphButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 40, 46, 36);
    b->setToolTip(QString::fromUtf8(hint));
    // The buttons show only a glyph; their hint is also what a screen reader says.
    b->setAccessibleName(QString::fromUtf8(hint));
    // Decoded when the window is first shown.
    b->setGlyphLater([glyph] { return ladoris::builtInPicture(QString::fromLatin1(glyph)); }, 2);
    return b;
}

}  // namespace

TForm2::TForm2(ladoris::UserSettings& settings) : ladoris::Form(false), settings_(settings) {
    ladoris::initPictures();
    setObjectName(QStringLiteral("Form2"));
    // The title is spelled as the program has always written it; keep it so.
    setWindowTitle(QString::fromUtf8("Насройка гитары"));
    const QImage icon = ladoris::builtInPicture(QStringLiteral(":/res/icon_tuner32.bmp"));
    if (!icon.isNull()) {
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    // Today's controls fill the top 84 pixels; the listening strip, made when
    // the window is first shown, adds its own.
    setClientSize(147, 84);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(tunerFont(false));

    PlayBtn = makeButton(this, "PlayBtn", 5, "Игра", ":/res/tuner_play.bmp");
    StopBtn = makeButton(this, "StopBtn", 50, "Стоп", ":/res/tuner_stop.bmp");
    CloseBtn = makeButton(this, "CloseBtn", 95, "Выход", ":/res/tuner_close.bmp");

    ComboBoxNote = new ladoris::ComboBox(this);
    ComboBoxNote->setObjectName(QStringLiteral("ComboBoxNote"));
    ComboBoxNote->setGeometry(4, 15, 136, 21);
    ComboBoxNote->setFont(tunerFont(true));
    ComboBoxNote->setRowHeight(13);
    for (const char* item : kStringItems) {
        ComboBoxNote->addItem(QString::fromUtf8(item));
    }
    ComboBoxNote->setAccessibleName(QString::fromUtf8("Выбор струны"));

    MCIEx = new ladoris::WaveDevice(this);
    MCIEx->setObjectName(QStringLiteral("MCIEx"));

    RxLabel1 = new ShadowLabel(this);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setFont(tunerFont(true));
    QPalette lp = RxLabel1->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    RxLabel1->setPalette(lp);
    RxLabel1->setText(QString::fromUtf8("Выбор струны:"));
    RxLabel1->move(5, 0);

    setTabOrder(PlayBtn, StopBtn);
    setTabOrder(StopBtn, CloseBtn);
    setTabOrder(CloseBtn, ComboBoxNote);
    // For screen readers: the list is labelled by the caption above it, and the
    // button that Play or Stop turns off hands the focus to the other one.
    RxLabel1->setBuddy(ComboBoxNote);
    ladoris::PushButton::makePartners(PlayBtn, StopBtn);

    using ladoris::connectGuarded;
    connectGuarded(PlayBtn, &QAbstractButton::clicked, this, &TForm2::PlayBtnClick);
    connectGuarded(StopBtn, &QAbstractButton::clicked, this, &TForm2::StopBtnClick);
    connectGuarded(CloseBtn, &QAbstractButton::clicked, this, &TForm2::CloseBtnClick);
    connectGuarded(ComboBoxNote, &ladoris::ComboBox::changed, this, &TForm2::ComboBoxNoteChange);
    connectGuarded(MCIEx, &ladoris::WaveDevice::notify, this, &TForm2::MCIExNotify);
}

TForm2::~TForm2() {
    // A tone that still plays ends with the window.
    MCIEx->setWait(true);
    MCIEx->close();
}

void TForm2::setWaveName(int index) {
    std::memcpy(FWaveName, kWaveNames[index], sizeof FWaveName);
}

void TForm2::giveFileName() {
    const std::string name(FWaveName, strnlen(FWaveName, sizeof FWaveName));
    MCIEx->setFileName(name.c_str());
}

void TForm2::FormCreate() {
    ComboBoxNote->setFocus();
    FPlaying = false;
    setWaveName(0);
    ComboBoxNote->setItemIndex(0);
    giveFileName();
    MCIEx->setWait(false);
    MCIEx->setNotify(true);
    MCIEx->open();
    StopBtn->setEnabled(false);
}

void TForm2::ComboBoxNoteChange() {
    const int index = ComboBoxNote->itemIndex();
    if (index >= 0 && index < 6) {
        setWaveName(index);
    }
}

void TForm2::PlayBtnClick() {
    stopListening();  // the microphone would hear the speaker
    if (StopBtn->isEnabled()) {
        StopBtnClick();
    }
    PlayBtn->setEnabled(false);
    CloseBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    ComboBoxNote->setEnabled(false);
    if (ListenBtn != nullptr) {
        ListenBtn->setEnabled(false);
    }
    giveFileName();
    // The recorded tones play at the reference set.
    MCIEx->setPitchRatio(a4() / ladoris::kTonesA4);
    MCIEx->open();
    MCIEx->setWait(false);
    MCIEx->setNotify(true);
    MCIEx->play();
    FPlaying = true;
}

void TForm2::StopBtnClick() {
    PlayBtn->setEnabled(true);
    CloseBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    ComboBoxNote->setEnabled(true);
    if (ListenBtn != nullptr) {
        ListenBtn->setEnabled(true);
    }
    MCIEx->setNotify(false);
    MCIEx->setWait(true);
    MCIEx->stop();
    MCIEx->close();
    FPlaying = false;
}

void TForm2::CloseBtnClick() {
    close();
}

void TForm2::MCIExNotify(int) {
    if (FPlaying) {
        MCIEx->play();
    }
}
