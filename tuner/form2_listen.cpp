// The tuner window's listening strip: the toggle, the reading (note, cents,
// meter, string) and the reference pitch A4, under the controls that play the
// reference tones.
#include <QHideEvent>
#include <QSpinBox>

#include "platform/audio/capturedevice.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/describe.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/usersettings.h"
#include "tuner/form2.h"
#include "tuner/tunerlook.h"
#include "tuner/tuningmeter.h"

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
