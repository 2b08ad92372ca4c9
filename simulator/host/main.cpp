// zelmain.exe, the suite's main program.
//
//   zelmain                 shows the network panel until the user closes it
//   zelmain /tool:from:N    shows the tool box
//
// It ends with 0, or with the system's error code when the panel cannot be shown.

#include <windows.h>

#include <string>

#include "simulator/host_window/host_window.h"
#include "simulator/host_window/placeholder_window.h"

namespace {

int ShowToolBox(const std::wstring& arguments) {
  const UniqueWindow window = sim::OpenPlaceholderWindow(L"Tool box " + arguments);
  while (IsWindow(window.get())) {
    WaitMessage();
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
  }
  return 0;
}

int ShowPanel() {
  sim::HostWindow host;
  if (!host.Open()) return static_cast<int>(GetLastError());
  host.RunUntilClosed();
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* command_line, int) {
  const std::wstring arguments = command_line;
  return arguments.starts_with(L"/tool:") ? ShowToolBox(arguments) : ShowPanel();
}
