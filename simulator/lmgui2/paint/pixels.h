#pragma once

#include <cstdint>

// Arithmetic on 0xAARRGGBB pixels, two channels at a time. Shares are fractions of 255.
namespace sim {

inline constexpr uint32_t kWholeShare = 0xFF;

inline uint32_t AlphaOf(uint32_t pixel) { return pixel >> 24; }

inline uint32_t Scale(uint32_t pixel, uint32_t share) {
  constexpr uint32_t kTwoChannels = 0x00FF00FF;
  constexpr uint32_t kRounding = 0x00800080;
  const auto scale = [&](uint32_t channels) {
    const uint32_t product = (channels & kTwoChannels) * share + kRounding;
    return (product + (product >> 8 & kTwoChannels)) >> 8 & kTwoChannels;
  };
  return scale(pixel) | scale(pixel >> 8) << 8;
}

inline uint32_t Premultiply(uint32_t pixel) {
  return Scale(pixel | kWholeShare << 24, AlphaOf(pixel));
}

// The pixels below are premultiplied.

inline uint32_t Mix(uint32_t from, uint32_t to, uint32_t share) {
  return from - Scale(from, share) + Scale(to, share);
}

inline void BlendOver(uint32_t& below, uint32_t above) {
  if (AlphaOf(above) == kWholeShare) {
    below = above;
  } else if (above != 0) {
    below = above + Scale(below, kWholeShare - AlphaOf(above));
  }
}

}  // namespace sim
