#include "tuner/form2.h"

#include <QFont>
#include <QHideEvent>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSpinBox>
#include <cstring>

#include "platform/audio/capturedevice.h"
#include "platform/audio/wavedevice.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/describe.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/look.h"
#include "platform/widgets/usersettings.h"
#include "resources/pictures.h"
#include "tuner/shadowlabel.h"
#include "tuner/tunerlook.h"
#include "tuner/tuningmeter.h"

TForm2* Form2 = nullptr;

namespace {

const char* const kStringItems[6] = {"1 струна", "2 струна", "3 струна",
                                     "4 струна", "5 струна", "6 струна"};
static_assert(sizeof(TForm2::FWaveName) == sizeof(ladoris::TunerModel::WaveName));

ladoris::GlyphButton* makeButton(QWidget* parent, const char* name, int left, const char* hint,
                                 const char* spoken, const char* glyph) {
    auto* b = new ladoris::GlyphButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 40, 46, 36);
    b->setToolTip(QString::fromUtf8(hint));
    // The buttons show only a glyph: a screen reader says what they do.
    b->setAccessibleName(QString::fromUtf8(spoken));
    // Decoded when the window is first shown.
    b->setGlyphLater([glyph] { return ladoris::builtInPicture(QString::fromLatin1(glyph)); }, 2);
    return b;
}

}  // namespace

// The window's devices as the model drives them.
struct TForm2::Devices {
    struct Player : ladoris::TonePlayer {
        ladoris::WaveDevice& d;
        explicit Player(ladoris::WaveDevice& device) : d(device) {}
        void setFileName(const char* name) override { d.setFileName(name); }
        void setPitchRatio(double ratio) override { d.setPitchRatio(ratio); }
        void setNotify(bool on) override { d.setNotify(on); }
        void setWait(bool on) override { d.setWait(on); }
        void open() override { d.open(); }
        void play() override { d.play(); }
        void stop() override { d.stop(); }
        void close() override { d.close(); }
    };
    struct Input : ladoris::SoundInput {
        ladoris::CaptureDevice& d;
        explicit Input(ladoris::CaptureDevice& device) : d(device) {}
        void start(int rate) override { d.start(rate); }
        void stop() override { d.stop(); }
        void take(std::vector<float>& out) override { d.take(out); }
    };
    Devices(ladoris::WaveDevice& wave, ladoris::CaptureDevice& capture)
        : player(wave), input(capture) {}
    Player player;
    Input input;
};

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

    PlayBtn = makeButton(this, "PlayBtn", 5, "Игра", "Играть тон", ":/res/tuner_play.bmp");
    StopBtn = makeButton(this, "StopBtn", 50, "Стоп", "Остановить тон", ":/res/tuner_stop.bmp");
    // Closing hides the tuner; the main window's Выход ends the program.
    CloseBtn = makeButton(this, "CloseBtn", 95, "Выход", "Закрыть тюнер", ":/res/tuner_close.bmp");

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

    Capture = new ladoris::CaptureDevice(this);
    Capture->setObjectName(QStringLiteral("Capture"));

    devices_ = std::make_unique<Devices>(*MCIEx, *Capture);
    tuner_ =
        std::make_unique<ladoris::TunerModel>(devices_->player, devices_->input, settings_.a4());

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
    connectGuarded(Capture, &ladoris::CaptureDevice::samplesArrived, this, &TForm2::CaptureSamples);
    connectGuarded(Capture, &ladoris::CaptureDevice::stalled, this, &TForm2::CaptureStall);
    showTuner();
}

TForm2::~TForm2() {
    // A tone that still plays ends with the window (and the input, which goes
    // with it, stops).
    tuner_->end();
}

void TForm2::showTuner() {
    const ladoris::TunerControls c = tuner_->controls();
    // In the order the handlers have always set them.
    PlayBtn->setEnabled(c.play);
    CloseBtn->setEnabled(c.close);
    StopBtn->setEnabled(c.stop);
    ComboBoxNote->setEnabled(c.list);
    FPlaying = tuner_->playing();
    std::memcpy(FWaveName, tuner_->waveName(), sizeof FWaveName);
    if (ListenBtn != nullptr) {
        ListenBtn->setEnabled(c.listen);
        if (ListenBtn->isChecked() != tuner_->listening()) {
            ListenBtn->setChecked(tuner_->listening());
        }
        showReading();
    }
}

void TForm2::FormCreate() {
    ComboBoxNote->setFocus();
    ComboBoxNote->setItemIndex(0);
    handle([](ladoris::TunerModel& t) { t.create(); });
}

void TForm2::ComboBoxNoteChange() {
    handle([index = ComboBoxNote->itemIndex()](ladoris::TunerModel& t) { t.chooseString(index); });
}

void TForm2::PlayBtnClick() {
    handle([](ladoris::TunerModel& t) { t.play(); });
}

void TForm2::StopBtnClick() {
    handle([](ladoris::TunerModel& t) { t.stop(); });
}

void TForm2::CloseBtnClick() {
    close();
}

void TForm2::MCIExNotify(int) {
    handle([](ladoris::TunerModel& t) { t.noticeArrived(); });
}

// ---- the listening strip ---------------------------------------------------
// The toggle, the reading (note, cents, meter, string) and the reference pitch
// A4, under the controls that play the reference tones.

namespace {

// The strip's place: left, top, width, height in client pixels, under the
// 84 pixels of the controls above; the window grows to kBottom.
constexpr QRect kListenBtn(5, 88, 136, 23);
constexpr QPoint kNote(5, 114);
constexpr QPoint kCents(72, 121);
constexpr QRect kMeter(5, 146, 136, 24);
constexpr QPoint kString(5, 174);
constexpr QPoint kA4Caption(5, 199);
constexpr QRect kSpinA4(66, 195, 75, 21);
constexpr int kBottom = 222;

ladoris::Label* makeLabel(QWidget* parent, const char* name, QPoint at, const QFont& font,
                          const char* accessibleName) {
    auto* l = new ladoris::Label(parent, ladoris::Label::Sizing::WhenShown);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->move(at);
    // A fixed name: the reading is told through the description, at most twice
    // a second, not through a name that changes with every reading.
    l->setAccessibleName(QString::fromUtf8(accessibleName));
    return l;
}

}  // namespace

// Made before the window shows its controls, so that the strip's are shown with them.
void TForm2::setVisible(bool visible) {
    if (visible && ListenBtn == nullptr) {
        makeListenStrip();
    }
    ladoris::Form::setVisible(visible);
}

void TForm2::makeListenStrip() {
    setClientSize(147, kBottom);

    ListenBtn = new ladoris::PushButton(QString::fromUtf8("Слушать"), this);
    ListenBtn->setObjectName(QStringLiteral("ListenBtn"));
    ListenBtn->setCheckable(true);
    ListenBtn->setGeometry(kListenBtn);
    ListenBtn->setFont(tunerFont(true));
    ListenBtn->setAccessibleName(ListenBtn->text());

    LabelNote = makeLabel(this, "LabelNote", kNote, tunerFont(true, 24), "Нота");
    LabelCents = makeLabel(this, "LabelCents", kCents, tunerFont(true, 16), "Отклонение в центах");

    Meter = new TuningMeter(this);
    Meter->setObjectName(QStringLiteral("Meter"));
    Meter->setGeometry(kMeter);
    Meter->setAccessibleName(QString::fromUtf8("Отклонение от ноты"));

    LabelString = makeLabel(this, "LabelString", kString, tunerFont(true), "Струна");

    LabelA4 = new ladoris::Label(this, ladoris::Label::Sizing::WhenShown);
    LabelA4->setObjectName(QStringLiteral("LabelA4"));
    LabelA4->setText(QString::fromUtf8("A4, Гц:"));
    LabelA4->move(kA4Caption);
    SpinA4 = new QSpinBox(this);
    SpinA4->setObjectName(QStringLiteral("SpinA4"));
    SpinA4->setGeometry(kSpinA4);
    SpinA4->setRange(ladoris::UserSettings::kA4Lowest, ladoris::UserSettings::kA4Highest);
    SpinA4->setValue(tuner_->a4());
    // A typed value counts when it is complete (Enter, or the focus leaving),
    // not at every digit; the arrows count at once.
    SpinA4->setKeyboardTracking(false);
    LabelA4->setBuddy(SpinA4);
    SpinA4->setAccessibleName(QString::fromUtf8("Опорная частота A4, Гц"));

    // After the controls above, in the order they are shown.
    setTabOrder(ComboBoxNote, ListenBtn);
    setTabOrder(ListenBtn, Meter);
    setTabOrder(Meter, SpinA4);

    using ladoris::connectGuarded;
    // The checked state, however it changes (a click, Space, a screen reader's
    // toggle, the program), not the click alone.
    connectGuarded(ListenBtn, &QAbstractButton::toggled, this, &TForm2::ListenBtnToggle);
    connectGuarded(SpinA4, &QSpinBox::valueChanged, this, &TForm2::SpinA4Change);
    // The labels say in words what the meter says, as often as it does.
    connect(Meter, &TuningMeter::announced, this, [this](const QString& description) {
        for (ladoris::Label* l : {LabelNote, LabelCents, LabelString}) {
            ladoris::describe(l, description);
        }
    });
    showTuner();
}

void TForm2::setTuning(const ladoris::OpenPitch& tuning) {
    tuner_->setTuning(tuning);
}

void TForm2::ListenBtnToggle(bool checked) {
    if (checked != tuner_->listening()) {
        handle([checked](ladoris::TunerModel& t) { t.listen(checked); });
    }
}

void TForm2::CaptureSamples() {
    handle([](ladoris::TunerModel& t) { t.samplesArrived(); });
}

void TForm2::CaptureStall() {
    handle([](ladoris::TunerModel& t) { t.inputStalled(); });
}

void TForm2::SpinA4Change() {
    tuner_->setA4(SpinA4->value());
    settings_.setA4(SpinA4->value());
}

void TForm2::showReading() {
    const std::optional<ladoris::TunerReading>& r = tuner_->reading();
    // A label is written only when its text changes: most readings change
    // the meter alone.
    const auto show = [](ladoris::Label* label, const std::string& text) {
        const QString t = QString::fromStdString(text);
        if (label->text() != t) {
            label->setText(t);
        }
    };
    show(LabelNote, r ? r->note : std::string());
    show(LabelCents, r ? r->centsText : std::string());
    show(LabelString, r ? r->stringText : std::string());
    Meter->setReading(r ? std::optional(r->cents) : std::nullopt,
                      QString::fromStdString(tuner_->spoken()));
}

void TForm2::hideEvent(QHideEvent* event) {
    handle([](ladoris::TunerModel& t) { t.stopListening(); });
    ladoris::Form::hideEvent(event);
}
