#include "tgwin/extended/popup_window.h"

#include "tgwin/graphics/geometry.h"
#include "tgwin/window/messages.h"
#include "tgwin/window/notifications.h"

namespace {

// A host that is being dragged must not lose the activation to its popup.
constexpr UINT kFollowingHost = SWP_NOACTIVATE | SWP_NOZORDER;

}  // namespace

void CTgRealWndEx::OnHostMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (!IsWindow(popup()) || !IsHostLayered()) return;
  if (message == WM_MOVE) {
    MovePopup(TgUnpackPoint(lparam), kFollowingHost);
  } else if (message == WM_WINDOWPOSCHANGED && lparam) {
    const auto& placement = *reinterpret_cast<const WINDOWPOS*>(lparam);
    MovePopup({placement.x, placement.y}, kFollowingHost);
  } else if (message == WM_SHOWWINDOW) {
    // The control's hidden bit stays, so that the popup comes back with the host.
    ShowPopup(wparam && !IsHidden());
  }
}

void CTgRealWndEx::OnPlace(const WINDOWPOS& placement) {
  const bool layered = IsHostLayered();
  const RECT old_rect = GetRect();
  CTgRealWnd::OnPlace(placement);
  if (!layered || EqualRect(&GetRect(), &old_rect)) return;

  const HWND coordinate_window = AskCoordinateWindow();
  if (!IsWindow(coordinate_window)) return;
  POINT origin{};
  ClientToScreen(coordinate_window, &origin);
  MovePopup(origin, SWP_NOREDRAW);

  TgRealWndNotice notice{TgAnonymousHeader(host(), kTgNotifyRealWndMoved), id(), GetRect()};
  TgSendNotice(host(), notice.header);
  if (IsWindowVisible(popup())) RefreshFrame(popup());
}

void CTgRealWndEx::OnShow(bool visible) {
  if (!IsHostLayered()) return CTgRealWnd::OnShow(visible);
  Show(visible);
  ShowPopup(visible);
}

void CTgRealWndEx::OnDestroy() {
  if (!IsHostLayered()) return CTgRealWnd::OnDestroy();
  ShowPopup(false);
  popup_.reset();
}

bool CTgRealWndEx::IsHostLayered() const {
  return host() && ::SendMessageW(host(), TGM_IS_LAYERED, 0, 0);
}

HWND CTgRealWndEx::AskCoordinateWindow() const {
  const RECT& rect = GetRect();
  TgRealWndHostQuery query{.popup = popup(), .origin = {rect.left, rect.top}, .rect = rect};
  if (host()) ::SendMessageW(host(), TGM_REALWND_HOST, 0, reinterpret_cast<LPARAM>(&query));
  return query.coordinate_window;
}

void CTgRealWndEx::MovePopup(POINT origin, UINT flags) const {
  if (!popup_) return;
  const RECT& rect = GetRect();
  SetWindowPos(popup(), HWND_TOP, origin.x + rect.left, origin.y + rect.top, TgWidth(rect),
               TgHeight(rect), flags);
}

void CTgRealWndEx::ShowPopup(bool show) const {
  if (!popup_) return;
  if (!show) {
    ShowWindow(popup(), SW_HIDE);
  } else if (IsVisibleDeep()) {
    RefreshFrame(popup());
  }
}
