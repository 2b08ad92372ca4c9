#include "tgwin/controls/real_window.h"

#include <utility>

#include "tgwin/graphics/geometry.h"
#include "tgwin/window/notifications.h"

void CTgRealWnd::ShowHostedWindow(bool show) const {
  if (const HWND window = GetHostedWindow()) ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}

void CTgRealWnd::OnPlace(const WINDOWPOS& placement) {
  const RECT old_rect = GetRect();
  CTgWindow::OnPlace(placement);
  const RECT rect = GetRect();
  const HWND old_host = std::exchange(placed_in_, host());
  if (EqualRect(&rect, &old_rect) && (!old_host || old_host == host())) return;

  if (const HWND window = GetHostedWindow()) {
    SetWindowPos(window, HWND_TOP, rect.left, rect.top, TgWidth(rect), TgHeight(rect),
                 SWP_NOREDRAW);
  }
  TgRealWndNotice notice{TgHostHeader(host(), kTgNotifyRealWndMoved), id(), rect};
  TgSendNotice(host(), notice.header);

  // The handler may have made the window, or taken it away.
  if (const HWND window = GetHostedWindow(); IsWindowVisible(window)) {
    InvalidateRect(window, nullptr, TRUE);
    RefreshFrame(window);
  }
}

void CTgRealWnd::OnShow(bool visible) {
  CTgWindow::OnShow(visible);
  if (!visible || IsVisibleDeep()) ShowHostedWindow(visible);
}

HWND CTgRealWnd::GetHostedWindow() const { return host() ? GetDlgItem(host(), id()) : nullptr; }

void CTgRealWnd::RefreshFrame(HWND window) {
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void CTgRealWnd2::OnPaint(HDC) {
  if (const HWND window = GetHostedWindow()) ::SendMessageW(window, WM_PAINT, 0, 0);
}
