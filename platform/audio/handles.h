#pragma once
// C resources the audio layer holds, each owned by a std::unique_ptr with a
// deleter: a descriptor here; SDL's (a decoded wave's samples, an audio device)
// in platform/audio/sdllibrary.h.
#include <cstddef>
#include <memory>

namespace ladoris {

// A resource that is a number, `kNone` meaning none (a descriptor, an SDL
// device id), in the form std::unique_ptr can hold as its pointer: a
// deleter names it as its `pointer` type.
template <typename T, T kNone>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // implicit: unique_ptr makes an empty one from nullptr
    explicit Handle(T value) : value_(value) {}
    T value() const { return value_; }
    explicit operator bool() const { return value_ != kNone; }
    friend bool operator==(Handle, Handle) = default;

  private:
    T value_ = kNone;
};

// Closes a descriptor.
struct CloseFd {
    using pointer = Handle<int, -1>;
    void operator()(pointer fd) const;
};
using UniqueFd = std::unique_ptr<CloseFd::pointer, CloseFd>;

}  // namespace ladoris
