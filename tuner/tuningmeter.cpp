/*
 * Draws the tuner's cents meter and tells screen readers of its readings through a read-only
 * slider interface that a factory installs. setReading moves the needle at once and repaints only
 * when its pixel or colour changes. Accessible updates go through announce, which then restarts
 * the single-shot quiet_ timer. A reading that arrives while the timer runs only sets pending_,
 * and the timeout announces the latest one.
 */
#include "tuner/tuningmeter.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>

namespace {

// The value a reader gets is the cents last announced, not the live reading, within ±kRange in
// tenths.
class MeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit MeterAccessible(TuningMeter* meter) : QAccessibleWidget(meter, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    QVariant currentValue() const override { return meter()->announcedValue(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return TuningMeter::kRange; }
    QVariant minimumValue() const override { return -TuningMeter::kRange; }
    QVariant minimumStepSize() const override { return 0.1; }

  private:
    TuningMeter* meter() const { return static_cast<TuningMeter*>(widget()); }
};

QAccessibleInterface* meterFactory(const QString& className, QObject* object) {
    // Only TuningMeter widgets get this interface; returning nullptr leaves every other object to
    // Qt's own interfaces.
    if (className == QLatin1String("TuningMeter") && object != nullptr && object->isWidgetType()) {
        return new MeterAccessible(static_cast<TuningMeter*>(object));
    }
    return nullptr;
}

}  // namespace

TuningMeter::TuningMeter(QWidget* parent) : QWidget(parent) {
    // A function-local static installs the factory once per process, however many meters are
    // built.
    static const bool installed = [] {
        QAccessible::installFactory(meterFactory);
        return true;
    }();
    (void)installed;
    // A reader that follows the focus speaks what the focused meter says.
    setFocusPolicy(Qt::TabFocus);
    quiet_.setSingleShot(true);
    quiet_.setTimerType(Qt::PreciseTimer);  // never early
    quiet_.setInterval(kAnnounceInterval);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        if (pending_) {
            announce();
        }
    });
}

void TuningMeter::setReading(std::optional<double> cents, const QString& description) {
    if (cents) {
        cents = std::clamp(*cents, -kRange, kRange);
    }
    const std::optional<Needle> before = needle(cents_);
    cents_ = cents;
    if (needle(cents_) != before) {
        update();
    }
    const double value = cents ? std::round(*cents * 10) / 10 : 0.0;
    // While an announcement is pending, a reading that matches the announced one is not dropped.
    // It replaces the pending reading, so the stale one never goes out.
    if (description == description_ && value == announcedValue_ && !pending_) {
        return;
    }
    description_ = description;
    pending_ = true;
    // Outside the quiet interval the reading goes out at once; inside it, it waits for the
    // timeout.
    if (!quiet_.isActive()) {
        announce();
    }
}

void TuningMeter::announce() {
    pending_ = false;
    // Rounded as in setReading, so a value event is sent only when the shown tenth changes; no
    // reading counts as 0.
    const double value = cents_ ? std::round(*cents_ * 10) / 10 : 0.0;
    if (value != announcedValue_) {
        announcedValue_ = value;
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
    if (description_ != accessibleDescription()) {
        setAccessibleDescription(description_);  // sends its own event
    }
    emit announced(description_);
    // Restarted after every announcement, including one made from the timeout, so each opens a new
    // quiet interval.
    quiet_.start();
}

QRect TuningMeter::scale() const {
    return rect().adjusted(4, 2, -4, -2);
}

std::optional<TuningMeter::Needle> TuningMeter::needle(std::optional<double> cents) const {
    if (!cents) {
        return std::nullopt;
    }
    const QRect s = scale();
    // Maps -kRange..kRange linearly onto the scale. With the scale at x=4 and 100 px wide, -50
    // gives 4, 0 gives 54 and +50 gives 104.
    const int x =
        s.left() + static_cast<int>(std::lround((*cents + kRange) / (2 * kRange) * s.width()));
    // Green as far as the reading shown: "+2,0" is in tune, "+2,1" is not.
    return Needle{x, std::abs(std::round(*cents * 10)) <= kInTune * 10};
}

void TuningMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // A sunken well, as the classic controls draw it.
    p.fillRect(r, QColor(224, 224, 224));
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect scale = this->scale();
    // needle returns none only for an empty optional, and a plain double always fills one, so x is
    // read directly.
    const auto xAt = [&](double cents) { return needle(cents)->x; };
    // The band in tune, then a tick every 10 cents, the middle one full height.
    p.fillRect(QRect(QPoint(xAt(-kInTune), scale.top()), QPoint(xAt(kInTune), scale.bottom())),
               QColor(160, 224, 160));
    p.setPen(Qt::black);
    for (int c = -50; c <= 50; c += 10) {
        const int tick = c == 0 ? scale.height() : scale.height() / 3;
        p.drawLine(xAt(c), scale.top(), xAt(c), scale.top() + tick);
    }
    if (const std::optional<Needle> n = needle(cents_)) {
        p.fillRect(QRect(n->x - 1, scale.top(), 3, scale.height() + 1),
                   n->inTune ? QColor(0, 160, 0) : QColor(192, 0, 0));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
