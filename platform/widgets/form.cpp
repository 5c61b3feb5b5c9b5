#include "platform/widgets/form.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <limits>

namespace ladoris {
namespace {

QList<Form*>& allForms() {
    static QList<Form*> forms;
    return forms;
}

Qt::WindowFlags flagsFor(bool isMainWindow) {
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint;
    if (isMainWindow) {
        return f | Qt::Window | Qt::WindowMinimizeButtonHint;
    }
    return f | Qt::Dialog;
}

// A window says what it is to screen readers: the main window a frame, the
// others a dialog (a plain QWidget would say "filler", and a screen reader would
// not announce the window when it opens).
QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(Form::staticMetaObject.className())) {
        return nullptr;
    }
    auto* form = static_cast<Form*>(object);
    return new QAccessibleWidget(form,
                                 form->isMainWindow() ? QAccessible::Window : QAccessible::Dialog);
}

}  // namespace

Form::Form(bool isMainWindow, QWidget* parent)
    : QWidget(parent, flagsFor(isMainWindow)), main_(isMainWindow) {
    static const bool describedToScreenReaders = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    (void)describedToScreenReaders;
    setAttribute(Qt::WA_QuitOnClose, isMainWindow);
    allForms().append(this);
}

Form::~Form() {
    allForms().removeAll(this);
}

void Form::setClientSize(int width, int height) {
    setFixedSize(width, height);
}

void Form::showForm() {
    if (isVisible()) {
        if (isMinimized()) {
            showNormal();
        }
        raise();
        activateWindow();
        return;
    }
    show();
    raise();
    activateWindow();
}

// Worked out in 64 bits from the rectangle's edges (its width and height are
// themselves differences that overflow for extreme edges), then kept within
// what a position can be: no screen geometry, however degenerate, overflows.
QPoint Form::centredPosition(const QRect& screen, const QSize& outer) {
    const auto centre = [](qint64 first, qint64 last, qint64 size) {
        const qint64 room = last - first + 1;
        const qint64 at = first + std::max<qint64>(0, (room - size) / 2);
        return static_cast<int>(std::clamp<qint64>(at, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    };
    return {centre(screen.left(), screen.right(), outer.width()),
            centre(screen.top(), screen.bottom(), outer.height())};
}

void Form::showEvent(QShowEvent* event) {
    if (!shownBefore_ && !event->spontaneous()) {
        shownBefore_ = true;
        QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        if (s != nullptr) {
            move(centredPosition(s->geometry(), frameGeometry().size()));
        }
    }
    QWidget::showEvent(event);
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!main_ || event->type() != QEvent::WindowStateChange) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimized = change->oldState().testFlag(Qt::WindowMinimized);
    if (isMinimized() && !wasMinimized) {
        hiddenWithMain_.clear();
        for (Form* f : allForms()) {
            if (f != this && f->isVisible()) {
                hiddenWithMain_.append(f);
                f->hide();
            }
        }
    } else if (!isMinimized() && wasMinimized) {
        const QList<QPointer<Form>> again = hiddenWithMain_;
        hiddenWithMain_.clear();
        for (const QPointer<Form>& f : again) {
            if (f) {
                f->show();
            }
        }
    }
}

}  // namespace ladoris
