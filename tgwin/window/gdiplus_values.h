#pragma once

#include <windows.h>

#include "common/win/gdi_plus.h"
#include "tgwin/graphics/bitmap.h"
#include "tgwin/graphics/geometry.h"

// From the values of markup to those of GDI+.

inline float TgToOpacity(int percent) { return std::clamp(percent, 0, 100) / 100.0f; }

inline Gdiplus::Color TgToGdiplus(COLORREF color, int alpha) {
  return {TgToAlpha(alpha), GetRValue(color), GetGValue(color), GetBValue(color)};
}

inline Gdiplus::RectF TgToRectF(const RECT& rect) {
  return {static_cast<float>(rect.left), static_cast<float>(rect.top),
          static_cast<float>(TgWidth(rect)), static_cast<float>(TgHeight(rect))};
}

// The system's default for a number that is no hint.
inline Gdiplus::TextRenderingHint TgToRenderingHint(int hint) {
  const bool known = hint >= 0 && hint <= Gdiplus::TextRenderingHintClearTypeGridFit;
  return static_cast<Gdiplus::TextRenderingHint>(known ? hint : 0);
}
