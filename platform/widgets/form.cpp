#include "platform/widgets/form.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindowStateChangeEvent>
#include <algorithm>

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

QPoint Form::centredPosition(const QRect& screen, const QSize& outer) {
    return {screen.x() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.y() + std::max(0, (screen.height() - outer.height()) / 2)};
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
