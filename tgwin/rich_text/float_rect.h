#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/win/gdi_plus.h"
#include "tgwin/core/values.h"

// Truncated toward zero, and kept within what TgClampLength allows.
inline int TgToPixel(float value) {
  constexpr auto kLargest = static_cast<float>(INT32_MAX);
  return TgClampLength(static_cast<int64_t>(std::clamp(value, -kLargest, kLargest)));
}

// Rich text is laid out in fractions of a pixel, as GDI+ measures it.
struct TgFloatRect {
  static TgFloatRect Of(const RECT& rect) {
    return {static_cast<float>(rect.left), static_cast<float>(rect.top),
            static_cast<float>(rect.right), static_cast<float>(rect.bottom)};
  }

  float width() const { return right - left; }
  float height() const { return bottom - top; }

  bool Contains(const Gdiplus::PointF& point) const {
    return point.X >= left && point.X < right && point.Y >= top && point.Y < bottom;
  }

  TgFloatRect MovedDown(float distance) const {
    return {left, top + distance, right, bottom + distance};
  }

  RECT Truncated() const {
    return {TgToPixel(left), TgToPixel(top), TgToPixel(right), TgToPixel(bottom)};
  }
  RECT Raised() const {
    return TgFloatRect{TgCeil(left), TgCeil(top), TgCeil(right), TgCeil(bottom)}.Truncated();
  }
  RECT Covering() const {
    return TgFloatRect{std::floor(left), std::floor(top), right, bottom}.Raised();
  }
  Gdiplus::RectF ToGdiplus() const { return {left, top, width(), height()}; }

  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};
