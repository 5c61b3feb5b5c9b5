#pragma once
// The one exception type of the program. Its message is UTF-8 and is what the
// error box shows (the box appends the full stop itself).
#include <stdexcept>
#include <string>
#include <utility>

namespace ladoris {

class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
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
