/*
 * Makes tooltips appear after kHintShowDelayMs and vanish after kHintHideDelayMs. A proxy style
 * over the controls' style answers the wake-up delay hint, and an application-wide event filter
 * takes over each tooltip event, showing the widget's own hint with CR LF turned into LF and a
 * hide timeout. installHintTiming sets both up once per application.
 */
#include "platform/widgets/hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

#include "platform/widgets/style.h"

namespace ladoris {
namespace {

class HintStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return kHintShowDelayMs;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class HintFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        QString hint = widget->toolTip();
        if (hint.isEmpty()) {
            return false;  // Qt passes it on to the parent
        }
        hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        auto* help = static_cast<QHelpEvent*>(event);
        // Passing the widget's rect makes Qt hide the bubble as soon as the pointer leaves the
        // control.
        QToolTip::showText(help->globalPos(), hint, widget, widget->rect(), kHintHideDelayMs);
        // Returning true stops the event here, so Qt's default handling does not show the hint a
        // second time.
        return true;
    }
};

}  // namespace

void installHintTiming(QApplication& app) {
    // A dynamic property on the application marks the set-up, so a second call changes nothing.
    static const char* const kInstalled = "ladorisHintTiming";
    if (app.property(kInstalled).toBool()) {
        return;
    }
    app.setProperty(kInstalled, true);
    app.setStyle(new HintStyle(makeControlStyle()));
    app.installEventFilter(new HintFilter(&app));
}

}  // namespace ladoris
