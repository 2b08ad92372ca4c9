#include "tgwin/view/modal.h"

#include <utility>

#include "common/win/foreground_unlock.h"
#include "tgwin/window/messages.h"
#include "tgwin/windowing/native_window.h"

namespace {

// Offers the MSG in lParam to a window, which answers 1 to take it.
constexpr UINT kForwardMessage = 0x37F;
constexpr LRESULT kTaken = 1;

// The focus window, or the dialog's direct child that holds it.
HWND FindFocusHolder(HWND dialog) {
  HWND holder = GetFocus();
  while (IsChild(dialog, holder) && GetParent(holder) != dialog) holder = GetParent(holder);
  return holder;
}

bool IsQuitWaiting() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
}

}  // namespace

void TgBringToFront(HWND window) {
  const ForegroundUnlock unlock;
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);

  // Only the thread that has the foreground may give it away, so this one borrows its input.
  const DWORD own_thread = GetCurrentThreadId();
  const DWORD foreground_thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  if (foreground_thread != own_thread) {
    const bool attached = AttachThreadInput(own_thread, foreground_thread, TRUE);
    SetForegroundWindow(window);
    if (attached) AttachThreadInput(own_thread, foreground_thread, FALSE);
  }
  if (TgHasExtendedStyle(window, WS_EX_LAYERED)) PostMessageW(window, WM_PAINT, 0, 0);
}

bool TgPreTranslate(HWND dialog, MSG& message) {
  const bool is_key = message.message >= WM_KEYDOWN && message.message <= WM_UNICHAR;
  if (!is_key && !TgIsMouseMessage(message.message)) return false;
  const HWND holder = FindFocusHolder(dialog);
  const auto record = reinterpret_cast<LPARAM>(&message);
  if (holder && SendMessageW(holder, kForwardMessage, 0, record) == kTaken) return true;
  return IsDialogMessageW(dialog, &message);
}

void TgRunMessageLoop(HWND dialog, const std::function<bool()>& ended) {
  while (!IsQuitWaiting() && !ended() && IsWindow(dialog)) {
    MSG message;
    const BOOL result = GetMessageW(&message, nullptr, 0, 0);
    if (result == -1) continue;
    if (result == 0) return PostQuitMessage(static_cast<int>(message.wParam));
    if (TgPreTranslate(dialog, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

TgDisabledOwner::TgDisabledOwner(HWND owner) {
  if (owner == GetDesktopWindow() || !IsWindowEnabled(owner)) return;
  EnableWindow(owner, FALSE);
  disabled_ = owner;
}

TgDisabledOwner::~TgDisabledOwner() {
  if (disabled_) EnableWindow(disabled_, TRUE);
}

void TgDisabledOwner::TakeOverFrom(HWND dialog) {
  const HWND owner = std::exchange(disabled_, nullptr);
  if (!owner) return;
  EnableWindow(owner, TRUE);
  if (GetActiveWindow() == dialog) SetActiveWindow(owner);
}
