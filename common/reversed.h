#pragma once

// For walking a container backwards. std::views::reverse is beyond the clang-tidy of Debian 12.
template <typename Container>
class Reversed {
 public:
  explicit Reversed(const Container& container) : container_(container) {}

  auto begin() const { return container_.rbegin(); }
  auto end() const { return container_.rend(); }

 private:
  const Container& container_;
};
