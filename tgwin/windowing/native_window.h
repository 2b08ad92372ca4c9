#pragma once

#include <windows.h>

inline bool TgHasStyle(HWND window, DWORD bits) {
  return (GetWindowLongW(window, GWL_STYLE) & bits) != 0;
}

inline bool TgHasExtendedStyle(HWND window, DWORD bits) {
  return (GetWindowLongW(window, GWL_EXSTYLE) & bits) != 0;
}

// `which` is GWL_STYLE or GWL_EXSTYLE.
void TgModifyStyle(HWND window, int which, DWORD add, DWORD remove);

// Empty without a window.
RECT TgClientRect(HWND window);
RECT TgWindowRect(HWND window);

// Centres a child window on the client area of `other`. Any other window is centred on `other`
// while that can be seen, else on the work area; it may end up partly off the screen.
void TgCenterWindow(HWND window, HWND other);

// The same on the window's own parent or owner, but kept inside the parent or the monitor.
void TgCenterWindowInView(HWND window);
