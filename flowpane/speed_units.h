#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// The engine counts in bytes per second; the pages and the user record mostly in KB/s.

inline constexpr int kBytesPerKilobyte = 1024;

// Rounds down.
constexpr int ToKilobytes(uint64_t bytes) { return static_cast<int>(bytes / kBytesPerKilobyte); }

// The nearest cap that the engine can hold.
constexpr uint32_t CapFromKilobytes(int kilobytes) {
  return static_cast<uint32_t>(std::clamp<int64_t>(int64_t{kilobytes} * kBytesPerKilobyte, 0,
                                                   std::numeric_limits<uint32_t>::max()));
}

// Truncates a speed that came from outside, and so may be any number at all.
inline int SpeedFromKilobytes(double kilobytes) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(kilobytes)) return 0;
  return static_cast<int>(
      std::clamp<double>(kilobytes * kBytesPerKilobyte, Limits::min(), Limits::max()));
}
