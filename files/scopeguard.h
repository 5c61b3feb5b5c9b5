#pragma once
// Work that must be done when a scope is left: always (ScopeExit), or only
// when an exception leaves it (ScopeFail), which then goes on as it was:
//   const ScopeExit closeFile([&] { file.close(); });
//   const ScopeFail stopInput([&] { input.stop(); });
// The work must not throw: it runs inside a destructor. Work after which
// something that may itself fail must be shown goes through runThen.
#include <exception>
#include <utility>

namespace ladoris {

template <class F>
class [[nodiscard]] ScopeExit {
  public:
    explicit ScopeExit(F work) : work_(std::move(work)) {}
    ~ScopeExit() { work_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

  private:
    F work_;
};

template <class F>
class [[nodiscard]] ScopeFail {
  public:
    explicit ScopeFail(F work) : work_(std::move(work)) {}
    ~ScopeFail() {
        if (std::uncaught_exceptions() > pending_) {
            work_();
        }
    }
    ScopeFail(const ScopeFail&) = delete;
    ScopeFail& operator=(const ScopeFail&) = delete;

  private:
    F work_;
    int pending_ = std::uncaught_exceptions();  // those already under way when it was made
};

// Runs `work`, then `after`, also when `work` fails, so that what a failure
// leaves behind is shown all the same; the failure goes on once `after` has
// run. A failure of `after` on that path is dropped: the first failure is the
// one told.
template <class Work, class After>
void runThen(Work&& work, After&& after) {
    try {
        std::forward<Work>(work)();
    } catch (...) {
        try {
            after();
        } catch (...) {
        }
        throw;
    }
    std::forward<After>(after)();
}

}  // namespace ladoris
