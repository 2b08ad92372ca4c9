// The suite's tray program.
//   vrxtray              serves the tray's pipe, listed in the service directory, until it is ended
//   vrxtray /registry    the same, listed in the registry
//   vrxtray /aurl:URL    notes the address in opened_page.txt instead of opening a browser

#include <windows.h>

#include "common/exception_barrier.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"
#include "simulator/tray_server/tray_server.h"

namespace {

constexpr std::wstring_view kOpenAddress = L"/aurl:";
constexpr wchar_t kService[] = L"YDustwatchRPC";
constexpr PipeId kPipeId = {'v', 'r', 'x', 't', 'r', 'a', 'y'};

int Serve(bool in_registry) {
  sim::TrayServer server{kPipeId};
  if (in_registry) {
    server.RegisterInRegistry(kService);
  } else {
    server.RegisterInDirectory(kService);
  }
  Sleep(INFINITE);
  return EXIT_SUCCESS;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* command_line, int) {
  const std::wstring_view arguments = command_line;
  if (!arguments.starts_with(kOpenAddress)) {
    return CatchAll(EXIT_FAILURE, [&] { return Serve(arguments == L"/registry"); });
  }
  const bool noted = WriteWholeFile(GetModuleFolder(nullptr) + L"opened_page.txt",
                                    WideToUtf8(arguments.substr(kOpenAddress.size())));
  return noted ? EXIT_SUCCESS : EXIT_FAILURE;
}
