#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The latest rates of a speed test, by which it tells when to end and what it has measured.
class SampleWindow {
 public:
  static constexpr size_t kSize = 5;

  void Add(uint32_t sample);

  // True when the first sample has left the window, and the others have stopped rising and lie
  // within 6% of their mean.
  bool IsStable() const;

  // The oldest sample that is above the mean by less than a tenth, else the mean. 0 when empty.
  uint32_t Result() const;

 private:
  double Mean() const;

  std::vector<uint32_t> samples_;  // Oldest first.
  bool has_moved_ = false;
};
