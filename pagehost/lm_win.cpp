#include "pagehost/lm_win.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/win/foreground_unlock.h"
#include "pagehost/lm_api.h"
#include "pagehost/script_errors.h"
#include "pagehost/script_globals.h"
#include "suite/tallyx_client.h"

namespace {

constexpr UINT kShowInPlace = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
constexpr int kTextCapacity = 512;

// False when the loop is over: at WM_QUIT, and when fetching fails.
bool IsMessage(BOOL fetched) { return fetched != 0 && fetched != -1; }

void Deliver(const MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

YLmWin::~YLmWin() { Destroy(); }

YLmWin* YLmWin::FromVm(HSQUIRRELVM vm) { return FromContext(LmApi().SbuGetPagePtr(vm)); }

int YLmWin::Create(HWND parent, DWORD style, DWORD ex_style, const RECT& rect, uint16_t flag,
                   int engine_argument) {
  const LmWindowRecord record{.style = style,
                              .ex_style = ex_style,
                              .x = rect.left,
                              .y = rect.top,
                              .width = rect.right - rect.left,
                              .height = rect.bottom - rect.top,
                              .parent = parent,
                              .flag = flag};
  const LmApiTable& api = LmApi();
  page_ = api.LmCreateRealWndAttachedWebPage(api.LmGetMainGuiObj(), &record, this, engine_argument);
  if (!page_) return -1;
  window_ = api.LmGetHWNDFromPagePtr(page_);
  if (!window()) return -1;
  parent_ = parent;
  return 0;
}

void YLmWin::LoadPage(const wchar_t* url) {
  // A page that has no window cannot be destroyed, so it must not learn how to call back.
  if (!window()) return;
  const LmApiTable& api = LmApi();
  api.LmLoadPageFormUrl(page_, url);
  api.LmRegisterXMLOnRealy(page_, OnPageReadyThunk);
  api.LmRegisterScriptInit(page_, OnScriptInitThunk);
  api.LmRegisterResHandle(page_, OnResourceRequestThunk);
  api.LmRegisterMsgHandle(page_, OnMessageThunk, OnKeyHook);
  api.LmRegisterError(page_, OnLmScriptError);
}

void YLmWin::Destroy() {
  if (IsWindow()) DestroyWindow(window());
  ForgetWindow();
}

void YLmWin::ForgetWindow() {
  vm_ = nullptr;
  page_ = nullptr;
  window_ = nullptr;
  parent_ = nullptr;
  page_ready_ = false;
  tooltip_.Destroy();
}

int YLmWin::RunMessageLoop() {
  MSG message;
  BOOL fetched;
  while (IsMessage(fetched = GetMessageW(&message, nullptr, 0, 0))) Deliver(message);
  return fetched;
}

int YLmWin::RunModal() {
  const HWND parent = parent_;
  if (parent) EnableWindow(parent, FALSE);
  MSG message;
  while (IsMessage(GetMessageW(&message, nullptr, 0, 0)) && !modal_ended_) Deliver(message);
  modal_ended_ = false;
  if (parent) EnableWindow(parent, TRUE);
  return modal_result_;
}

void YLmWin::EndModal(int result) {
  modal_result_ = result;
  modal_ended_ = true;
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void YLmWin::Move(const RECT& rect, bool repaint) {
  if (!window()) return;
  MoveWindow(window(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
             repaint);
}

RECT* YLmWin::GetWindowRect(RECT* rect) const {
  if (window()) ::GetWindowRect(window(), rect);
  return rect;
}

bool YLmWin::IsVisible() const { return IsWindowVisible(window()); }

void YLmWin::Show(bool show) {
  if (!window()) return;
  if (show) SetWindowPos(window(), HWND_TOP, 0, 0, 0, 0, kShowInPlace);
  ShowWindow(window(), show ? SW_SHOW : SW_HIDE);
}

bool YLmWin::SetText(const wchar_t* text) { return window() && SetWindowTextW(window(), text); }

std::wstring YLmWin::GetText() const {
  wchar_t text[kTextCapacity] = {};
  if (window()) GetWindowTextW(window(), text, kTextCapacity);
  return text;
}

bool YLmWin::IsZoomed() const { return ::IsZoomed(window()); }

bool YLmWin::IsIconic() const { return ::IsIconic(window()); }

void YLmWin::BringToTop() { BringWindowToTop(window()); }

bool YLmWin::IsEnabled() const { return window() && IsWindowEnabled(window()); }

void YLmWin::Enable(bool enable) { EnableWindow(window(), enable); }

bool YLmWin::IsWindow() const { return ::IsWindow(window()); }

// To the calls below a null window is no error: it means every window, or the whole thread.

void YLmWin::Invalidate() {
  if (window()) InvalidateRect(window(), nullptr, FALSE);
}

void YLmWin::SetActive() {
  if (window()) SetActiveWindow(window());
}

void YLmWin::SetFocus() {
  if (window()) ::SetFocus(window());
}

bool YLmWin::SetTimer(UINT_PTR id, UINT milliseconds) {
  return window() && ::SetTimer(window(), id, milliseconds, nullptr);
}

bool YLmWin::KillTimer(UINT_PTR id) { return window() && ::KillTimer(window(), id); }

bool YLmWin::PostMessage(UINT message, WPARAM wparam, LPARAM lparam) const {
  const HWND target = window();
  return target && ::PostMessageW(target, message, wparam, lparam);
}

bool YLmWin::ForceForeground() {
  if (!window()) return false;
  SetActive();
  SetForegroundWindow(window());
  SetFocus();

  const DWORD foreground_thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const DWORD this_thread = GetCurrentThreadId();
  const ForegroundUnlock unlock;
  SetWindowPos(window(), HWND_TOP, 0, 0, 0, 0, kShowInPlace);
  if (foreground_thread == this_thread) return SetForegroundWindow(window());

  AttachThreadInput(this_thread, foreground_thread, TRUE);
  SetForegroundWindow(window());
  return AttachThreadInput(this_thread, foreground_thread, FALSE);
}

void YLmWin::SetCursor(std::wstring_view /*element*/, std::wstring_view cursor_name) {
  const std::pair<std::wstring_view, const wchar_t*> cursors[] = {
      {L"IDC_ARROW", IDC_ARROW},
      {L"IDC_HAND", IDC_HAND},
      {L"IDC_UPARROW", IDC_UPARROW},
      {L"IDC_IBEAM", IDC_IBEAM},
  };
  for (const auto& [name, cursor] : cursors) {
    if (name == cursor_name) cursor_ = cursor;
  }
}

void YLmWin::ShowTip(bool show, const wchar_t* text, int x, int y) {
  if (show) {
    tooltip_.Show(ViewOf(text), x, y);
  } else {
    tooltip_.Hide();
  }
}

int YLmWin::Report(const wchar_t* table, const wchar_t* data) {
  const YTallyxModule client;
  ITallyxReport* report = client.report();
  if (!report) return 0;
  report->SetTable(table);
  report->AddQuery(data);
  return report->Send(0);
}

void YLmWin::OnScriptInit(HSQUIRRELVM vm) {
  vm_ = vm;
  RegisterWindowGlobals(vm);
  CreateTooltip();
  RegisterReportGlobal(vm);
}

void YLmWin::CreateTooltip() { tooltip_.Create(window()); }

bool YLmWin::ProcessMessage(HWND /*window*/, UINT message, WPARAM /*wparam*/, LPARAM /*lparam*/,
                            LRESULT* result, int /*reserved*/) {
  if (message != WM_SETCURSOR) return false;
  ::SetCursor(LoadCursorW(nullptr, cursor_));
  *result = TRUE;
  return true;
}

int YLmWin::OnResourceRequest(const wchar_t* url, ILmResourceSink* sink) {
  if (LoadResResource(GetThisModule(), ViewOf(url), sink) == kLmServed) return kLmServed;
  return LoadDbResource(ViewOf(url), sink);
}

int YLmWin::OnPageReadyThunk(void*, void*, void* host, void*) {
  if (YLmWin* self = FromContext(host)) {
    self->page_ready_ = true;
    CatchAll([&] { self->OnPageReady(); });
  }
  return 0;
}

int YLmWin::OnScriptInitThunk(void*, void*, void* host, void*, HSQUIRRELVM vm) {
  if (YLmWin* self = FromContext(host)) CatchAll([&] { self->OnScriptInit(vm); });
  return 0;
}

int YLmWin::OnResourceRequestThunk(void*, void*, void* host, void*, const wchar_t* url,
                                   ILmResourceSink* sink) {
  YLmWin* self = FromContext(host);
  if (!self) return kLmNotServed;
  return CatchAll(kLmNotServed, [&] { return self->OnResourceRequest(url, sink); });
}

LRESULT YLmWin::OnMessageThunk(void*, void*, void* host, HWND window, UINT message, WPARAM wparam,
                               LPARAM lparam, bool* go_on) {
  YLmWin* self = FromContext(host);
  if (!self) return 0;
  LRESULT result = 0;
  const bool handled = CatchAll(
      false, [&] { return self->ProcessMessage(window, message, wparam, lparam, &result, 0); });
  if (handled && go_on) *go_on = false;
  // Any other message may have deleted the object by now.
  if (message == WM_NCDESTROY) self->ForgetWindow();
  return result;
}

int YLmWin::OnKeyHook(void*, void*, void* /*host*/, HWND window, UINT message, WPARAM wparam,
                      LPARAM, void*) {
  if (message != WM_KEYDOWN || GetKeyState(VK_RCONTROL) >= 0) return 0;
  if (wparam == VK_F12) ::PostMessageW(window, kLmMessageF12, 0, 0);
  if (wparam == VK_F11) ::PostMessageW(window, kLmMessageF11, 0, 0);
  return 0;
}
