#pragma once
// The one exception type of the program. Its message is UTF-8 and is what the
// error box shows (the box appends the full stop itself).
#include <stdexcept>
#include <string>

namespace ladoris {

class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ladoris
