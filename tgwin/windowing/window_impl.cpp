#include "tgwin/windowing/window_impl.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/paths.h"
#include "tgwin/windowing/window_class.h"

namespace {

constexpr wchar_t kClassName[] = L"TgWindowImpl";

// Where the window's extra bytes hold its object. GWLP_USERDATA stays free for the window's user.
constexpr int kObjectSlot = 0;

void SetObject(HWND window, CTgWindowImpl* object) {
  SetWindowLongPtrW(window, kObjectSlot, reinterpret_cast<LONG_PTR>(object));
}

CTgWindowImpl* FindObject(HWND window) {
  return reinterpret_cast<CTgWindowImpl*>(GetWindowLongPtrW(window, kObjectSlot));
}

WNDCLASSW DescribeClass(WNDPROC procedure) {
  WNDCLASSW description = TgDescribeWindowClass(kClassName, procedure);
  description.style |= CS_DBLCLKS;
  description.cbWndExtra = sizeof(LONG_PTR);
  description.hInstance = GetThisModule();
  return description;
}

}  // namespace

CTgWindowImpl::~CTgWindowImpl() { Detach(); }

bool CTgWindowImpl::DestroyWindow() { return window_ && ::DestroyWindow(window_); }

HWND CTgWindowImpl::CreateBoundWindow(HWND parent, const wchar_t* title, DWORD style,
                                      DWORD extended_style) {
  if (window_) return nullptr;
  static const TgWindowClass window_class{DescribeClass(WindowProcedure)};
  return CreateWindowExW(extended_style, window_class.name(), title, style, CW_USEDEFAULT,
                         CW_USEDEFAULT, 0, 0, parent, nullptr, window_class.instance(), this);
}

void CTgWindowImpl::Detach() {
  const HWND window = std::exchange(window_, nullptr);
  if (!window) return;
  SetObject(window, nullptr);

  // The window may outlive the module. Whoever has subclassed it keeps their procedure.
  if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(WindowProcedure)) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
  }
}

LRESULT CTgWindowImpl::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CTgWindowImpl* object = FindObject(window);
  if (!object && message == WM_NCCREATE) {
    object = static_cast<CTgWindowImpl*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetObject(window, object);
    if (object) object->window_ = window;
  }
  return object ? object->Dispatch(window, message, wparam, lparam)
                : DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CTgWindowImpl::Dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const std::weak_ptr<void> watch = Watch();
  ++messages_in_progress_;
  const TgReply reply =
      CatchAll(std::nullopt, [&] { return ProcessWindowMessage(message, wparam, lparam); });
  const LRESULT result = reply ? *reply : DefWindowProcW(window, message, wparam, lparam);
  if (watch.expired()) return result;

  if (message == WM_NCDESTROY && window == window_) {
    Detach();
    owes_final_message_ = true;
  }
  if (--messages_in_progress_ == 0 && std::exchange(owes_final_message_, false)) {
    CatchAll([this] { OnFinalMessage(); });
  }
  return result;
}
