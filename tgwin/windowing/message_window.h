#pragma once

#include <windows.h>

#include "tgwin/windowing/window_impl.h"

// Receives the messages of a CTgMsgWnd.
class IProcessMsgBack {
 public:
  // `handled` comes in set. Cleared, it sends the message on to the default window procedure.
  virtual LRESULT ProcessMsg(UINT message, WPARAM wparam, LPARAM lparam, BOOL& handled) = 0;

 protected:
  ~IProcessMsgBack() = default;
};

// A window that is never shown, through which a windowless control gets timers and other messages.
// Its owner calls DestroyWindow, which it may do from within one of those messages.
class CTgMsgWnd final : public CTgWindowImpl {
 public:
  // Null on failure.
  HWND Create();

  // No message reaches the sink any more; the window stays.
  void Release() { Detach(); }

  // Borrowed; may be null.
  void set_sink(IProcessMsgBack* sink) { sink_ = sink; }

 private:
  TgReply ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  IProcessMsgBack* sink_ = nullptr;
};
