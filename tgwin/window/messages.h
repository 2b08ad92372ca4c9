#pragma once

#include <windows.h>

#include <cstddef>

// The framework's private window messages.

// To the host window: the tip under the mouse is now wParam, a wide string.
inline constexpr UINT TGM_TIP_CHANGED = WM_APP + 501;
// From a scroll bar to its parent control: the position has changed by wParam.
inline constexpr UINT TGM_SCROLL_MOVED = WM_APP + 502;
// To the host window, with a TgRealWndHostQuery in lParam. Answered with 1.
inline constexpr UINT TGM_REALWND_HOST = WM_APP + 503;
// To the host window, which answers non-zero when it paints with per-pixel alpha.
inline constexpr UINT TGM_IS_LAYERED = WM_APP + 504;
// To a list, which answers the index of the row whose handle is wParam, or -1.
inline constexpr UINT TGM_ITEM_INDEX = WM_APP + 506;
// From a scroll bar to its parent control: wParam is WM_LBUTTONDOWN or WM_LBUTTONUP.
inline constexpr UINT TGM_SCROLLBAR_BUTTON = WM_APP + 507;

struct TgRealWndHostQuery {
  HWND coordinate_window = nullptr;  // Out: whose client coordinates the rectangle is in.
  HWND popup = nullptr;
  int spare = 0;
  POINT origin{};
  RECT rect{};
};
static_assert(sizeof(void*) != 4 || offsetof(TgRealWndHostQuery, rect) == 20);

// The moves, the buttons and the vertical wheel.
constexpr bool TgIsMouseMessage(UINT message) {
  return message >= WM_MOUSEMOVE && message <= WM_XBUTTONDBLCLK;
}

// The point of a mouse message. Both coordinates are signed.
inline POINT TgUnpackPoint(LPARAM packed) {
  return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}
inline LPARAM TgPackPoint(POINT point) { return MAKELPARAM(point.x, point.y); }
