#include "tgwin/windowing/message_window.h"

namespace {

constexpr wchar_t kTitle[] = L"tgmsgwnd";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
constexpr DWORD kExtendedStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;

}  // namespace

HWND CTgMsgWnd::Create() {
  const HWND created = CreateBoundWindow(nullptr, kTitle, kStyle, kExtendedStyle);
  if (created) ShowWindow(created, SW_HIDE);
  return created;
}

TgReply CTgMsgWnd::ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (!sink_) return std::nullopt;
  BOOL handled = TRUE;
  const LRESULT result = sink_->ProcessMsg(message, wparam, lparam, handled);
  return handled ? TgReply{result} : std::nullopt;
}
