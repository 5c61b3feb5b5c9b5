#pragma once
// The error box and the guard that every event handler and creation handler
// runs through: a failure ends the handler where it happened and is shown in a
// modal box with an error icon and an OK button; the program goes on running.
// No exception ever leaves a handler into the Qt event loop.
#include <QObject>
#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

#include "files/error.h"

namespace ladoris {

// The title rule applied to a program file path: the file name without its
// directory, cut at its first full stop, every letter after the first in lower
// case ("/opt/LADORIS.EXE" gives "Ladoris").
QString titleFromProgramPath(const QString& path);
// The application title: titleFromProgramPath of the running program file.
QString applicationTitle();
// The text the box shows: the message with a full stop appended, unless the
// message is empty or the code of its last character is not greater than that
// of the full stop.
QString errorBoxText(const QString& message);

// Shows the modal error box (objectName "ErrorBox") with the application title
// and errorBoxText(message), over the active window if there is one.
void showErrorBox(const QString& message);
// Replaces the real box, for tests; nullptr restores it.
void setErrorBoxHandler(std::function<void(const QString& title, const QString& text)> handler);

// The message shown for a failure that carries no text of its own.
QString unknownFailureMessage();

// Runs f; a failure it raises is shown in the error box instead of leaving.
template <class F>
void guarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {  // ladoris::Error included
        try {
            showErrorBox(QString::fromUtf8(e.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            showErrorBox(unknownFailureMessage());
        } catch (...) {
        }
    }
}

// Connects a signal to a window's event handler, which runs through guarded():
//   connectGuarded(okButton, &QPushButton::clicked, this, &Window::OkClick);
// The handler takes as many of the signal's arguments as it declares (most take
// none: what they need they read from the controls).
template <class Sender, class Signal, class Receiver, class... Args>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...)) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        guarded([&] { (receiver->*handler)(args...); });
    });
}

// The same for a handler that is a function of no arguments; `context` ends
// the connection when it is destroyed.
template <class Sender, class Signal, std::invocable Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context,
                            [h = std::move(handler)]() mutable { guarded(h); });
}

}  // namespace ladoris
