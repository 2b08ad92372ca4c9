#include "simulator/host_window/placeholder_window.h"

#include <windows.h>

namespace sim {

UniqueWindow OpenPlaceholderWindow(const std::wstring& title) {
  constexpr SIZE kSize{320, 120};
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = L"SimulatedPlaceholder";
  RegisterClassW(&window_class);
  return UniqueWindow{CreateWindowExW(0, window_class.lpszClassName, title.c_str(),
                                      WS_CAPTION | WS_SYSMENU | WS_VISIBLE, CW_USEDEFAULT,
                                      CW_USEDEFAULT, kSize.cx, kSize.cy, nullptr, nullptr,
                                      window_class.hInstance, nullptr)};
}

}  // namespace sim
