#include "simulator/lmgui2/page.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/paths.h"
#include "common/text.h"
#include "simulator/lmgui2/script/element_class.h"
#include "simulator/lmgui2/script/globals.h"

namespace {

constexpr wchar_t kWindowClass[] = L"LmGuiPage";

// At the far end of the range, away from the host's own messages.
constexpr UINT kLoadMessage = WM_APP + 0x3FF0;
constexpr UINT kRefreshMessage = WM_APP + 0x3FF1;

// Registered until the library is unloaded.
class WindowClass {
 public:
  explicit WindowClass(WNDPROC procedure) {
    WNDCLASSW description{};
    description.style = CS_HREDRAW | CS_VREDRAW;
    description.lpfnWndProc = procedure;
    description.hInstance = module_;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = kWindowClass;
    RegisterClassW(&description);
  }
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  ~WindowClass() { UnregisterClassW(kWindowClass, module_); }

  HMODULE module() const { return module_; }

 private:
  HMODULE module_ = GetThisModule();
};

}  // namespace

LmPage* LmPage::Open(const LmWindowRecord& record, void* host_context) {
  static const WindowClass window_class{WindowProcedure};
  const auto page = std::make_shared<LmPage>(host_context);
  const HWND window = CreateWindowExW(record.ex_style, kWindowClass, L"", record.style, record.x,
                                      record.y, record.width, record.height, record.parent, nullptr,
                                      window_class.module(), nullptr);
  if (!window) return nullptr;
  page->Attach(window);
  return page.get();
}

LmPage::LmPage(void* host_context)
    : view_(runtime_.document, runtime_.fonts, runtime_.host),
      mouse_(runtime_.document, view_, runtime_.readings.over_before_out,
             [this](const sim::Listener& listener, POINT point) {
               if (window_) sim::CallListener(runtime_, listener, point);
             }) {
  runtime_.host.page = this;
  callbacks().context = host_context;
  sim::InstallElementClasses(runtime_);
  sim::InstallGlobals(runtime_);
}

void LmPage::LoadLater(const wchar_t* url) {
  if (loaded_ || !window_) return;
  runtime_.host.page_url = ViewOf(url);
  PostMessageW(window_, kLoadMessage, 0, 0);
}

void LmPage::Attach(HWND window) {
  window_ = window;
  owned_by_window_ = shared_from_this();
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  view_.Attach(window);
  runtime_.timers.Attach(window);
  // A hidden window catches up when it is shown.
  runtime_.document.on_change = [this] {
    if (IsWindowVisible(window_)) PostMessageW(window_, kRefreshMessage, 0, 0);
  };
}

void LmPage::Close() {
  SetWindowLongPtrW(std::exchange(window_, nullptr), GWLP_USERDATA, 0);
  ready_ = false;
  callbacks() = {};
  runtime_.timers.Detach();
  runtime_.fonts.Clear();
  view_.Detach();
  owned_by_window_.reset();
}

// Any step may close the page, which clears the callbacks and leaves nothing to fetch.
void LmPage::Load() {
  if (std::exchange(loaded_, true)) return;
  sim::Machine& machine = runtime_.machine;
  const sim::HostCallbacks& host = callbacks();
  const std::optional<std::string> source = runtime_.host.Fetch(runtime_.host.page_url);
  if (host.script_init) host.script_init(nullptr, nullptr, host.context, nullptr, machine.vm());
  if (source && window_) machine.RunScript(runtime_.host.page_url, *source);
  if (const sim::Value start = machine.Root().Get(L"SvgInit"); start.IsFunction() && window_) {
    machine.Call(start);
  }
  ready_ = window_ != nullptr;
  if (host.ready) host.ready(nullptr, nullptr, host.context, nullptr);
}

LRESULT LmPage::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* page = reinterpret_cast<LmPage*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!page) return DefWindowProcW(window, message, wparam, lparam);
  return CatchAll(
      0, [&] { return page->shared_from_this()->HandleMessage(window, message, wparam, lparam); });
}

LRESULT LmPage::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (HandlePrivateMessage(message, wparam)) return 0;
  std::optional<LRESULT> result = OfferToHost(message, wparam, lparam);
  if (!window_) return result.value_or(0);
  if (message == WM_NCDESTROY) Close();
  if (!result && window_) result = HandleWindowMessage(message, wparam, lparam);
  return result ? *result : DefWindowProcW(window, message, wparam, lparam);
}

// A host that consumes every WM_TIMER must not stop the page's timers, so it does not see these.
bool LmPage::HandlePrivateMessage(UINT message, WPARAM wparam) {
  switch (message) {
    case kLoadMessage:
      Load();
      return true;
    case kRefreshMessage:
      view_.Refresh();
      return true;
    case WM_TIMER:
      return runtime_.timers.HandleTimer(wparam);
    default:
      return false;
  }
}

std::optional<LRESULT> LmPage::OfferToHost(UINT message, WPARAM wparam, LPARAM lparam) {
  const sim::HostCallbacks& host = callbacks();
  if (host.key && message >= WM_KEYFIRST && message <= WM_KEYLAST) {
    host.key(nullptr, nullptr, host.context, window_, message, wparam, lparam, nullptr);
  }
  if (!host.message) return std::nullopt;
  bool go_on = true;
  const LRESULT result =
      host.message(nullptr, nullptr, host.context, window_, message, wparam, lparam, &go_on);
  return go_on ? std::nullopt : std::optional{result};
}

std::optional<LRESULT> LmPage::HandleWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      runtime_.timers.Wake();
      view_.OnPaint();
      return 0;
    case WM_PRINTCLIENT:
      view_.PrintTo(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_WINDOWPOSCHANGED:
      runtime_.timers.Wake();
      view_.OnWindowChanged();
      return std::nullopt;
    default:
      if (mouse_.HandleMessage(window_, message, lparam)) return 0;
      return std::nullopt;
  }
}
