#include "tgwin/view/glass.h"

#include <dwmapi.h>

#include <utility>

#include "common/library_search.h"
#include "common/win/gdi.h"
#include "common/win/handles.h"
#include "common/win/module_static.h"
#include "tgwin/windowing/native_window.h"

namespace {

constexpr MARGINS kWholeWindow = {-1, 0, 0, 0};
constexpr int kBlurCornerSize = 2;
constexpr std::pair<DWORD, DWORD> kWindows8Version = {6, 2};

template <typename... Parameters>
class DwmFunction {
 public:
  DwmFunction(const UniqueModule& library, const char* name)
      : function_(GetExport<decltype(function_)>(library.get(), name)) {}

  explicit operator bool() const { return function_ != nullptr; }
  HRESULT operator()(Parameters... arguments) const {
    return function_ ? function_(arguments...) : E_FAIL;
  }

 private:
  HRESULT(WINAPI* function_)(Parameters...);
};

struct DwmApi {
  UniqueModule library{LoadSystemLibrary(L"dwmapi.dll")};
  DwmFunction<HWND, const MARGINS*> extend_frame{library, "DwmExtendFrameIntoClientArea"};
  DwmFunction<BOOL*> is_composition_enabled{library, "DwmIsCompositionEnabled"};
  DwmFunction<UINT> enable_composition{library, "DwmEnableComposition"};
  DwmFunction<HWND, const DWM_BLURBEHIND*> enable_blur{library, "DwmEnableBlurBehindWindow"};
};

const DwmApi& Dwm() {
  static ModuleStatic<DwmApi> api;
  return *api;
}

}  // namespace

bool LoadDwmApi() {
  const DwmApi& dwm = Dwm();
  return dwm.extend_frame && dwm.is_composition_enabled && dwm.enable_composition &&
         dwm.enable_blur;
}

bool TgIsCompositionEnabled() {
  BOOL enabled = FALSE;
  return SUCCEEDED(Dwm().is_composition_enabled(&enabled)) && enabled;
}

bool ExtendGlass(HWND window) {
  static const WindowsVersionClass version = GetOsVersionClass();
  if (version != kWindowsVista && version != kWindows7 && version != kWindows2008) return false;
  return SUCCEEDED(Dwm().extend_frame(window, &kWholeWindow)) &&
         SUCCEEDED(Dwm().enable_composition(DWM_EC_ENABLECOMPOSITION));
}

bool TgBlurBehind(HWND window) {
  const RECT client = TgClientRect(window);
  const UniqueRegion region{CreateRoundRectRgn(client.left, client.top, client.right, client.bottom,
                                               kBlurCornerSize, kBlurCornerSize)};
  const DWM_BLURBEHIND blur{DWM_BB_ENABLE | DWM_BB_BLURREGION, region ? TRUE : FALSE, region.get(),
                            FALSE};
  return SUCCEEDED(Dwm().enable_blur(window, &blur));
}

WindowsVersionClass GetOsVersionClass() {
  const std::optional<OsVersion> version = GetOsVersion();
  return version ? TgClassifyReportedVersion(*version) : kWindowsUnknown;
}

WindowsVersionClass TgClassifyReportedVersion(OsVersion version) {
  const std::pair reported{version.reported.major, version.reported.minor};
  if (version.platform == VER_PLATFORM_WIN32_NT && reported > kWindows8Version) {
    return kWindowsUnknown;
  }
  version.real = version.reported;
  return ClassifyWindowsVersion(version);
}
