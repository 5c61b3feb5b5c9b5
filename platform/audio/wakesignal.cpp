/*
 * Makes a non-blocking, close-on-exec eventfd and a Qt read notifier on it. Each wake() adds one
 * to its counter, and the notifier's handler reads the counter back to zero before calling woken
 * once. notifier_ is declared after fd_, so it is destroyed before the descriptor is closed.
 */
#include "platform/audio/wakesignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "files/error.h"

namespace ladoris {

void CloseFd::operator()(pointer fd) const {
    ::close(fd.value());
}

WakeSignal::WakeSignal(std::function<void()> woken, const std::string& whatFails)
    : fd_(CloseFd::pointer(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))) {
    if (!fd_) {
        throw Error(whatFails + std::strerror(errno));
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_.get().value(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [fd = fd_.get().value(), woken = std::move(woken)] {
                         std::uint64_t count = 0;
                         // Reads until the non-blocking read fails on an empty counter.
                         while (::read(fd, &count, sizeof count) > 0) {
                         }
                         woken();
                     });
}

WakeSignal::~WakeSignal() = default;

void WakeSignal::wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd_.get().value(), &one, sizeof one);
}

}  // namespace ladoris
