#pragma once

#include <windows.h>

#include <memory>

#include "tgwin/core/reply.h"

// An object that receives the messages of a real window. The two may end in either order, even in
// the middle of a message. For the window's thread only.
class CTgWindowImpl {
 public:
  CTgWindowImpl(const CTgWindowImpl&) = delete;
  CTgWindowImpl& operator=(const CTgWindowImpl&) = delete;

  // Detaches from a window that still exists; it does not destroy it.
  virtual ~CTgWindowImpl();

  // Null without a window.
  HWND window() const { return window_; }

  // False without a window.
  bool DestroyWindow();

 protected:
  CTgWindowImpl() = default;

  // Makes the window, with the system's default position and size, and answers it. Messages arrive
  // from WM_NCCREATE on. Null on failure, or when the object has a window already.
  HWND CreateBoundWindow(HWND parent, const wchar_t* title, DWORD style, DWORD extended_style);

  // The window lives on, with the default window procedure.
  void Detach();

  // Expires with the object: for code that goes on after a call that may have destroyed it.
  std::weak_ptr<void> Watch() const { return life_; }

  // An override passes what it does not take to its base class. What no class takes, and a message
  // whose handler throws, goes to the default window procedure.
  virtual TgReply ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) = 0;

  // The window is gone and none of its messages is being handled, so the object may delete itself.
  virtual void OnFinalMessage() {}

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  const std::shared_ptr<void> life_ = std::make_shared<char>();
  HWND window_ = nullptr;
  int messages_in_progress_ = 0;
  bool owes_final_message_ = false;
};
