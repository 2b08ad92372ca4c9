#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/serial_worker.h"
#include "pagehost/page_tooltip.h"
#include "sdk/page_engine.h"

// The host of one scripted page. Call Create and LoadPage; later, from the message loop, the engine
// calls OnScriptInit and then OnPageReady. Without a window every operation is a harmless no-op.
// All but PostMessage belong to the thread that called Create.
class YLmWin {
 public:
  YLmWin() = default;
  YLmWin(const YLmWin&) = delete;
  YLmWin& operator=(const YLmWin&) = delete;
  virtual ~YLmWin();

  // The window behind an engine callback's host context, or behind a script machine (null once the
  // window is gone).
  static YLmWin* FromContext(void* host) { return static_cast<YLmWin*>(host); }
  static YLmWin* FromVm(HSQUIRRELVM vm);

  // 0, or -1 when the engine gives no window. The last two arguments are passed on to it unread.
  int Create(HWND parent, DWORD style, DWORD ex_style, const RECT& rect, uint16_t flag,
             int engine_argument);
  void LoadPage(const wchar_t* url);
  // Takes the page and its script machine with it.
  void Destroy();

  // Answers the last result of GetMessageW.
  int RunMessageLoop();
  // Keeps the parent disabled until EndModal, whose result it answers, or WM_QUIT.
  int RunModal();
  void EndModal(int result);

  void Move(const RECT& rect, bool repaint);
  RECT* GetWindowRect(RECT* rect) const;
  bool IsVisible() const;
  void Show(bool show);
  bool SetText(const wchar_t* text);
  std::wstring GetText() const;
  bool IsZoomed() const;
  bool IsIconic() const;
  void BringToTop();
  void Invalidate();
  bool IsEnabled() const;
  void Enable(bool enable);
  void SetActive();
  void SetFocus();
  bool ForceForeground();
  bool IsWindow() const;

  // Takes effect at the next WM_SETCURSOR. An unknown name changes nothing.
  void SetCursor(std::wstring_view element, std::wstring_view cursor_name);
  void ShowTip(bool show, const wchar_t* text, int x, int y);

  // WM_TIMER arrives through ProcessMessage.
  bool SetTimer(UINT_PTR id, UINT milliseconds);
  bool KillTimer(UINT_PTR id);

  // May be called from any thread.
  bool PostMessage(UINT message, WPARAM wparam, LPARAM lparam) const;

  // Sends one usage report of "key=value&..." pairs. Answers the send result, 0 without a client.
  // The report library may take long, so the page's reports go through the report sender.
  static int Report(const wchar_t* table, const wchar_t* data);

  // Sends this window's reports, one after another, off the window thread. A window that sends
  // reports of its own hands this one its sender, so that all go out in the order made.
  virtual SerialWorker& report_sender() { return reports_; }

  // The servers of "res:///" addresses, from a module's LMRES resources, and of "db:///"
  // addresses, from the install folder. They answer kLmServed or kLmNotServed.
  static int LoadResResource(HMODULE module, std::wstring_view url, ILmResourceSink* sink);
  static int LoadDbResource(std::wstring_view url, ILmResourceSink* sink);

  HWND window() const { return window_; }
  LmPage* page() const { return page_; }
  HSQUIRRELVM vm() const { return vm_; }
  bool page_ready() const { return page_ready_; }

 protected:
  // The engine's callbacks. What they throw is caught before it reaches the engine.

  // The machine exists and no script has run yet. An override calls this first.
  virtual void OnScriptInit(HSQUIRRELVM vm);
  virtual void OnPageReady() {}
  // True consumes the message. An override hands the ones it leaves to this.
  virtual bool ProcessMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                              LRESULT* result, int reserved);
  virtual int OnResourceRequest(const wchar_t* url, ILmResourceSink* sink);

 private:
  static int OnPageReadyThunk(void*, void*, void* host, void*);
  static int OnScriptInitThunk(void*, void*, void* host, void*, HSQUIRRELVM vm);
  static int OnResourceRequestThunk(void*, void*, void* host, void*, const wchar_t* url,
                                    ILmResourceSink* sink);
  static LRESULT OnMessageThunk(void*, void*, void* host, HWND window, UINT message, WPARAM wparam,
                                LPARAM lparam, bool* go_on);
  static int OnKeyHook(void*, void*, void* host, HWND window, UINT message, WPARAM wparam, LPARAM,
                       void*);

  void CreateTooltip();
  void ForgetWindow();

  HSQUIRRELVM vm_ = nullptr;
  LmPage* page_ = nullptr;
  std::atomic<HWND> window_ = nullptr;
  HWND parent_ = nullptr;
  bool page_ready_ = false;
  bool modal_ended_ = false;
  int modal_result_ = 0;
  const wchar_t* cursor_ = IDC_ARROW;
  PageTooltip tooltip_;
  SerialWorker reports_;  // Holds no thread while it has nothing to send.
};
