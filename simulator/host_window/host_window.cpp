#include "simulator/host_window/host_window.h"

#include <winsock2.h>

#include <utility>

#include "simulator/host_window/placeholder_window.h"

namespace sim {
namespace {

constexpr wchar_t kModuleName[] = L"flowpane.dll";
constexpr wchar_t kWindowClass[] = L"SimulatedHost";
constexpr wchar_t kWindowTitle[] = L"flowpane";

HostCommand ReadCommand(IBundle& request) {
  return {.function = request.GetString(kFunctionKey, L""),
          .name = request.GetString(host_command::kNameKey, L""),
          .target = request.GetString(host_command::kTargetKey, L""),
          .x = request.GetInt(host_command::kOffsetXKey, 0),
          .y = request.GetInt(host_command::kOffsetYKey, 0)};
}

}  // namespace

HostWindow::HostWindow(POINT position) {
  WSADATA winsock;
  winsock_started_ = WSAStartup(MAKEWORD(2, 2), &winsock) == 0;

  WNDCLASSW window_class{};
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  window_class.lpszClassName = kWindowClass;
  RegisterClassW(&window_class);

  window_.reset(CreateWindowExW(WS_EX_APPWINDOW, kWindowClass, kWindowTitle,
                                WS_POPUP | WS_CLIPCHILDREN, position.x, position.y, kTabSize.cx,
                                kTabSize.cy, nullptr, nullptr, window_class.hInstance, nullptr));
  SetWindowLongPtrW(window(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HostWindow::~HostWindow() {
  UnloadModule();
  if (winsock_started_) WSACleanup();
}

bool HostWindow::Open() {
  if (!LoadTab() || !CreateTab()) return false;
  Show();
  return true;
}

bool HostWindow::LoadTab() {
  DestroyTab();
  if (!module_) module_.reset(LoadLibraryW(kModuleName));
  const auto get_panel = GetExport<GetPanelFunction>(module(), kGetPanelExport);
  if (get_panel) tab_.reset(get_panel());
  return static_cast<bool>(tab_);
}

bool HostWindow::CreateTab() {
  const RECT bounds{0, 0, kTabSize.cx, kTabSize.cy};
  tab_created_ = tab_ && tab_->Create(this, window(), &bounds);
  return tab_created_;
}

void HostWindow::DestroyTab() {
  DestroyTabOnly();
  ReleaseTab();
}

void HostWindow::DestroyTabOnly() {
  if (std::exchange(tab_created_, false)) tab_->Destroy();
}

void HostWindow::ReleaseTab() {
  tab_created_ = false;
  tab_.reset();
}

void HostWindow::UnloadModule() {
  DestroyTab();
  module_.reset();
}

void HostWindow::Show() {
  closed_ = false;
  ShowWindow(window(), SW_SHOW);
  if (tab_created_) tab_->OnHostVisible(true);
}

void HostWindow::Hide() {
  ShowWindow(window(), SW_HIDE);
  if (tab_created_) tab_->OnHostVisible(false);
}

void HostWindow::SelectTab(std::wstring name) {
  if (name == current_tab_) return;
  current_tab_ = std::move(name);
  if (tab_created_) tab_->Activate(current_tab_ == tab_->GetName());
}

void HostWindow::RunUntilClosed() {
  MSG message;
  while (!closed_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool HostWindow::IsTabReady() const {
  return FindWindowExW(window(), nullptr, nullptr, kNetworkTabTitle) != nullptr;
}

std::vector<HostCommand> HostWindow::TakeCommands() { return std::exchange(commands_, {}); }

int HostWindow::Invoke(IBundle* request, IBundle* reply, int) {
  const HostCommand command = ReadCommand(*request);
  commands_.push_back(command);
  Obey(command, *reply);
  return 0;
}

LRESULT CALLBACK HostWindow::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!host || message != WM_CLOSE) return DefWindowProcW(window, message, wparam, lparam);
  host->Close();
  return 0;
}

void HostWindow::Obey(const HostCommand& command, IBundle& reply) {
  if (command.function == host_command::kClose) {
    Close();
  } else if (command.function == host_command::kShow) {
    ShowWindow(window(), SW_SHOW);
    SelectTab(command.name);
    Show();
  } else if (command.function == host_command::kGetCurrentTab) {
    reply.SetString(host_command::kCurrentTabKey, current_tab_.c_str());
  } else if (command.function == host_command::kFeedback) {
    if (!IsWindow(feedback_window())) {
      feedback_window_ = OpenPlaceholderWindow(L"Feedback on " + command.name);
    }
  } else if (command.function == host_command::kMove) {
    MoveBy(command.x, command.y);
  }
}

void HostWindow::Close() {
  Hide();
  closed_ = true;
  // Wakes RunUntilClosed when the request came in a sent message.
  PostMessageW(window(), WM_NULL, 0, 0);
}

void HostWindow::MoveBy(int x, int y) {
  RECT bounds{};
  GetWindowRect(window(), &bounds);
  SetWindowPos(window(), nullptr, bounds.left + x, bounds.top + y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace sim
