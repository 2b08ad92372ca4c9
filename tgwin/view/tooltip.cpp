#include "tgwin/view/tooltip.h"

#include <commctrl.h>

namespace {

// Any limit makes the tooltip honour line breaks.
constexpr LPARAM kMaxTipWidth = 5000;

}  // namespace

void TgTooltip::Create(HWND owner) {
  // The host need not have registered the tooltip class.
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  owner_ = owner;
  tooltip_.reset(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 0, 0, owner, nullptr, nullptr, nullptr));
  if (!tooltip_) return;
  SendWithTool(TTM_ADDTOOLW, LPSTR_TEXTCALLBACKW);
  SendMessageW(tooltip_.get(), TTM_ACTIVATE, TRUE, 0);
  SendMessageW(tooltip_.get(), TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
}

void TgTooltip::Relay(UINT message, WPARAM wparam, LPARAM lparam) const {
  if (!tooltip_) return;
  MSG record{owner_, message, wparam, lparam, 0, {}};
  SendMessageW(tooltip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&record));
}

void TgTooltip::SetText(std::wstring text) const {
  if (tooltip_) SendWithTool(TTM_UPDATETIPTEXTW, text.data());
}

void TgTooltip::SendWithTool(UINT message, wchar_t* text) const {
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // The older common controls refuse the full size.
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(owner_);
  tool.lpszText = text;
  SendMessageW(tooltip_.get(), message, 0, reinterpret_cast<LPARAM>(&tool));
}
