#pragma once

#include <utility>

// Sole owner of a system resource whose empty value is null. `Close` is called with the value.
template <typename T, auto Close>
class UniqueResource {
 public:
  UniqueResource() = default;
  explicit UniqueResource(T value) : value_(value) {}
  UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~UniqueResource() { reset(); }

  T get() const { return value_; }
  explicit operator bool() const { return value_ != T{}; }

  [[nodiscard]] T release() { return std::exchange(value_, T{}); }

  void reset(T value = T{}) {
    if (const T old = std::exchange(value_, value)) Close(old);
  }

  // Empties the owner and answers where a system call may write the new value.
  T* put() {
    reset();
    return &value_;
  }

 private:
  T value_{};
};
