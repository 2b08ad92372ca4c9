#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "tgwin/graphics/geometry.h"

// A strip holds one sub-image for each state of a control, side by side and equally wide.

// At least 1, whatever the widths are.
constexpr int TgCountSubImages(int strip_width, int sub_image_width) {
  return sub_image_width > 0 ? std::max(strip_width / sub_image_width, 1) : 1;
}

// Indexes beyond the last sub-image start again at the first; negative ones count as unsigned.
constexpr int TgWrapSubImage(int index, int count) {
  return static_cast<int>(static_cast<unsigned>(index) % static_cast<unsigned>(count));
}

// A sub-image of a strip that is divided into `count` of them. The index wraps.
constexpr RECT TgSubImageRect(SIZE strip, int count, int index) {
  const int width = strip.cx / count;
  return TgRectAt(TgWrapSubImage(index, count) * width, 0, width, strip.cy);
}

// A sub-image of the given width; empty when it does not start inside the strip.
constexpr RECT TgSubImageAt(SIZE strip, int sub_image_width, int index) {
  const int64_t left = int64_t{index} * sub_image_width;
  if (left < 0 || left >= strip.cx) return {};
  return TgRectAt(static_cast<int>(left), 0, sub_image_width, strip.cy);
}

// The size of one sub-image; a width of 0 means the whole strip.
constexpr SIZE TgSubImageSize(SIZE strip, int sub_image_width) {
  return {sub_image_width > 0 ? sub_image_width : strip.cx, strip.cy};
}
