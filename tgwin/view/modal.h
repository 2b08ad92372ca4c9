#pragma once

#include <windows.h>

#include <functional>

// The steps of running a window as a modal dialog.

// Shows the window and makes it the foreground window, whichever program has that now.
void TgBringToFront(HWND window);

// Gives a keyboard or mouse message to the focus window, then to the system's dialog navigation.
// True when one of them took it.
bool TgPreTranslate(HWND dialog, MSG& message);

// Dispatches the thread's messages until `ended` says so, the dialog is gone or the thread is asked
// to quit. The WM_QUIT is left for the outer loop.
void TgRunMessageLoop(HWND dialog, const std::function<bool()>& ended);

// Has a loop of this thread that is waiting for a message look at its conditions again.
inline void TgWakeMessageLoop() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

// Disables a dialog's owner for one scope, unless it is the desktop or disabled already.
class [[nodiscard]] TgDisabledOwner {
 public:
  explicit TgDisabledOwner(HWND owner);
  TgDisabledOwner(const TgDisabledOwner&) = delete;
  TgDisabledOwner& operator=(const TgDisabledOwner&) = delete;
  ~TgDisabledOwner();

  // Enables the owner now, and passes the activation on to it if the dialog has that.
  void TakeOverFrom(HWND dialog);

 private:
  HWND disabled_ = nullptr;
};
