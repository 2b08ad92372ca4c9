#include "pagehost/page_tooltip.h"

#include <commctrl.h>

namespace {

constexpr unsigned kDistanceFromPoint = 10;

}  // namespace

void PageTooltip::Create(HWND page_window) {
  Destroy();
  if (!page_window) return;
  // The host need not have registered the tooltip class.
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  tooltip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, page_window, nullptr,
                                 nullptr, nullptr));
  if (!tooltip_) return;
  SetWindowPos(tooltip_.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  page_window_ = page_window;
  GetClientRect(page_window, &area_);
  SendWithTool(TTM_ADDTOOLW, 0);
  SendWithTool(TTM_TRACKACTIVATE, TRUE);
}

// The system gives a child window's popups to its top-level window, so the tooltip would stay
// behind in the host. Where it has gone with its owner, the handle is no longer ours to destroy.
void PageTooltip::Destroy() {
  const HWND tooltip = tooltip_.release();
  if (IsWindow(tooltip)) DestroyWindow(tooltip);
  text_.clear();
}

void PageTooltip::Show(std::wstring_view text, int x, int y) {
  if (!tooltip_) return;
  text_ = text;
  SendWithTool(TTM_UPDATETIPTEXTW, 0);
  SendMessageW(tooltip_.get(), TTM_TRACKPOSITION, 0,
               MAKELPARAM(x + kDistanceFromPoint, y - kDistanceFromPoint));
}

void PageTooltip::Hide() {
  if (!tooltip_) return;
  text_.clear();
  SendWithTool(TTM_UPDATETIPTEXTW, 0);
  // Not every version of the control takes a tip down when its text goes.
  ShowWindow(tooltip_.get(), SW_HIDE);
}

void PageTooltip::SendWithTool(UINT message, WPARAM wparam) {
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // The older common controls refuse the full size.
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = page_window_;
  tool.rect = area_;
  tool.lpszText = text_.data();
  SendMessageW(tooltip_.get(), message, wparam, reinterpret_cast<LPARAM>(&tool));
}
