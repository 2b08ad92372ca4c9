#pragma once

#include <windows.h>

constexpr int TgWidth(const RECT& rect) { return rect.right - rect.left; }
constexpr int TgHeight(const RECT& rect) { return rect.bottom - rect.top; }
constexpr SIZE TgSizeOf(const RECT& rect) { return {TgWidth(rect), TgHeight(rect)}; }
constexpr bool TgIsEmpty(const RECT& rect) {
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr bool TgContains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

constexpr RECT TgRectAt(int x, int y, int width, int height) {
  return {x, y, x + width, y + height};
}

// The rectangle of that size at the origin.
constexpr RECT TgRectOf(SIZE size) { return {0, 0, size.cx, size.cy}; }

// The smallest rectangle around both. An empty one does not count.
inline RECT TgUnion(const RECT& a, const RECT& b) {
  RECT both;
  UnionRect(&both, &a, &b);
  return both;
}

struct TgMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The rectangle less the margins.
constexpr RECT TgInset(const RECT& rect, const TgMargins& margins) {
  return {rect.left + margins.left, rect.top + margins.top, rect.right - margins.right,
          rect.bottom - margins.bottom};
}

// The margins that inset `outer` to `inner`.
constexpr TgMargins TgMarginsAround(const RECT& inner, const RECT& outer) {
  return {inner.left - outer.left, inner.top - outer.top, outer.right - inner.right,
          outer.bottom - inner.bottom};
}
