#pragma once
// How an audio thread wakes the thread that owns a device: wake() writes to an
// eventfd, which neither blocks nor allocates, so SDL's audio callback may
// call it; the owner's event loop then runs `woken` once for any number of
// wakes since it last ran.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/handles.h"

class QSocketNotifier;

namespace ladoris {

class WakeSignal {
  public:
    // On the calling thread's event loop. Raises ladoris::Error with
    // `whatFails` followed by the system's reason ("Too many open files") when
    // no descriptor is left.
    WakeSignal(std::function<void()> woken, const std::string& whatFails);
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // From any thread.
    void wake() const;

  private:
    UniqueFd fd_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace ladoris
