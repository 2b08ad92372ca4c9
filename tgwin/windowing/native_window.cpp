#include "tgwin/windowing/native_window.h"

#include <algorithm>

#include "tgwin/graphics/geometry.h"

namespace {

RECT GetWorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

RECT GetMonitorWorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const bool known = GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return known ? monitor.rcWork : GetWorkArea();
}

// In the coordinates in which the window is positioned.
RECT GetAreaToCenterOn(HWND window, HWND other, const RECT& work_area) {
  if (!TgHasStyle(window, WS_CHILD)) {
    return TgHasStyle(other, WS_VISIBLE) && !IsIconic(other) ? TgWindowRect(other) : work_area;
  }
  RECT area = TgClientRect(other);
  MapWindowPoints(other, GetParent(window), reinterpret_cast<POINT*>(&area), 2);
  return area;
}

POINT GetCenteredOrigin(SIZE size, const RECT& area) {
  return {(area.left + area.right) / 2 - size.cx / 2, (area.top + area.bottom) / 2 - size.cy / 2};
}

void MoveTo(HWND window, POINT origin) {
  SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void TgModifyStyle(HWND window, int which, DWORD add, DWORD remove) {
  const auto style = static_cast<DWORD>(GetWindowLongW(window, which));
  const DWORD wanted = (style | add) & ~remove;
  if (wanted != style) SetWindowLongW(window, which, static_cast<LONG>(wanted));
}

RECT TgClientRect(HWND window) {
  RECT rect{};
  return GetClientRect(window, &rect) ? rect : RECT{};
}

RECT TgWindowRect(HWND window) {
  RECT rect{};
  return GetWindowRect(window, &rect) ? rect : RECT{};
}

void TgCenterWindow(HWND window, HWND other) {
  const RECT area = GetAreaToCenterOn(window, other, GetWorkArea());
  MoveTo(window, GetCenteredOrigin(TgSizeOf(TgWindowRect(window)), area));
}

void TgCenterWindowInView(HWND window) {
  const bool is_child = TgHasStyle(window, WS_CHILD);
  const HWND other = is_child ? GetParent(window) : GetWindow(window, GW_OWNER);
  const RECT bounds = is_child ? TgClientRect(other) : GetMonitorWorkArea(other ? other : window);
  const SIZE size = TgSizeOf(TgWindowRect(window));
  const POINT origin = GetCenteredOrigin(size, GetAreaToCenterOn(window, other, bounds));

  // Of a window that is too large, the top-left corner stays in view.
  MoveTo(window, {std::max(bounds.left, std::min(origin.x, bounds.right - size.cx)),
                  std::max(bounds.top, std::min(origin.y, bounds.bottom - size.cy))});
}
