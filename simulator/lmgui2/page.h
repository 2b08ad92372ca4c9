#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "sdk/page_engine.h"
#include "simulator/lmgui2/mouse.h"
#include "simulator/lmgui2/paint/view.h"
#include "simulator/lmgui2/script/runtime.h"

// A window and the page in it. The window owns the page, and so does every message and call that
// is under way: a script that destroys its own window runs to its end on a page that is closed.
struct LmPage : public std::enable_shared_from_this<LmPage> {
 public:
  // Null when the window cannot be made.
  static LmPage* Open(const LmWindowRecord& record, void* host_context);

  explicit LmPage(void* host_context);

  static LmPage& Of(HSQUIRRELVM vm) { return *sim::Runtime::Of(vm).host.page; }

  // Loads the page once the caller is back in its message loop. A window shows one page only.
  void LoadLater(const wchar_t* url);

  sim::HostCallbacks& callbacks() { return runtime_.host.callbacks; }
  // Null once the page is closed.
  HWND window() const { return window_; }
  bool ready() const { return ready_; }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  void Attach(HWND window);
  void Close();
  void Load();

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  bool HandlePrivateMessage(UINT message, WPARAM wparam);
  // The result, when the host consumes the message.
  std::optional<LRESULT> OfferToHost(UINT message, WPARAM wparam, LPARAM lparam);
  std::optional<LRESULT> HandleWindowMessage(UINT message, WPARAM wparam, LPARAM lparam);

  sim::Runtime runtime_;
  sim::View view_;
  sim::Mouse mouse_;
  std::shared_ptr<LmPage> owned_by_window_;
  HWND window_ = nullptr;
  bool loaded_ = false;
  bool ready_ = false;
};
