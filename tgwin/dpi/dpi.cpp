#include "tgwin/dpi/dpi.h"

#include <algorithm>
#include <climits>

#include "common/files.h"
#include "common/paths.h"
#include "common/registry.h"
#include "common/text.h"
#include "common/win/gdi.h"

namespace {

// The functions that older versions of Windows lack are null there.
template <typename FunctionPointer>
FunctionPointer FindInUser32(const char* name) {
  return GetExport<FunctionPointer>(GetModuleHandleW(L"user32.dll"), name);
}

auto FindProcessContextSetter() {
  return FindInUser32<BOOL(WINAPI*)(TgDpiContext)>("SetProcessDpiAwarenessContext");
}

auto FindProcessAwarenessSetter() { return FindInUser32<BOOL(WINAPI*)()>("SetProcessDPIAware"); }

auto FindThreadContextSetter() {
  return FindInUser32<TgDpiContext(WINAPI*)(TgDpiContext)>("SetThreadDpiAwarenessContext");
}

bool IsModeAvailable(int mode) {
  if (mode == kTgDpiProcessMode) return FindProcessContextSetter() || FindProcessAwarenessSetter();
  return mode == kTgDpiThreadMode && FindThreadContextSetter();
}

void MakeProcessAware() {
  if (const auto set_context = FindProcessContextSetter()) {
    set_context(kTgPerMonitorAware);
  } else if (const auto set_aware = FindProcessAwarenessSetter()) {
    set_aware();
  }
}

std::wstring GetBaseName(HMODULE module) {
  const std::wstring name = GetFileNamePart(GetModuleFilePath(module));
  return name.substr(0, name.rfind(L'.'));
}

// Empty when the host's folder is unknown.
std::wstring GetHostResourcePath(const wchar_t* name) {
  const std::wstring folder = GetModuleFolder(nullptr);
  return folder.empty() ? folder : folder + L"ressrc\\chs\\" + name;
}

}  // namespace

TgDpi& TgDpi::Instance() {
  static TgDpi dpi;
  return dpi;
}

TgDpi::TgDpi()
    : host_name_(GetBaseName(nullptr)),
      settings_(TgLoadDpiSettings(GetHostResourcePath(L"dpisetting.ini"), host_name_)),
      enabled_((settings_.wanted && ReadDpiAwareSwitch() != 0) || settings_.debug) {
  Init();
}

void TgDpi::Init() {
  if (!settings_.process_takes_part) return;
  if (enabled_ && settings_.mode == kTgDpiProcessMode) MakeProcessAware();
  if (!FindWindowW(GetDpiWindowClass().c_str(), nullptr)) CreateDpiWindow();
}

// The window's DPI stands for the screen's. Nothing in the window or its class belongs to this
// module, so both may outlive it, and the next load finds them again.
void TgDpi::CreateDpiWindow() const {
  const std::wstring class_name = GetDpiWindowClass();
  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = FindInUser32<WNDPROC>("DefWindowProcW");
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  window_class.lpszClassName = class_name.c_str();
  RegisterClassW(&window_class);

  const TgDpiContext previous = SetThreadAwareness(kTgPerMonitorAware);
  CreateWindowExW(0, class_name.c_str(), nullptr, WS_POPUPWINDOW, CW_USEDEFAULT, 0, 0, 0,
                  GetDesktopWindow(), nullptr, nullptr, nullptr);
  if (previous) SetThreadAwareness(previous);
}

std::wstring TgDpi::GetDpiWindowClass() const { return host_name_ + L"_hiddenDpiAwarenessWindow"; }

DWORD TgDpi::ReadDpiAwareSwitch() const {
  YRegKey key;
  if (!IsModeAvailable(settings_.mode) ||
      !key.Create(HKEY_LOCAL_MACHINE, L"Software\\Corvane\\Antivirus\\YAVReport",
                  kRead32BitView | KEY_WRITE)) {
    return 0;
  }
  return key.QueryDword(L"DpiAware").value_or(0);
}

int TgDpi::GetWindowDpi(HWND window) const {
  if (!window) return kTgNormalDpi;
  if (const auto get_dpi = FindInUser32<UINT(WINAPI*)(HWND)>("GetDpiForWindow")) {
    return static_cast<int>(get_dpi(window));
  }
  if (settings_.mode != kTgDpiProcessMode) return kTgNormalDpi;
  return GetDeviceCaps(WindowDc{window}.get(), LOGPIXELSX);
}

float TgDpi::GetScale() {
  if (settings_.debug) return TgChooseScale(settings_.debug_dpi, settings_.rates);
  if (window_dpi_ == 0) {
    window_dpi_ = GetWindowDpi(FindWindowW(GetDpiWindowClass().c_str(), nullptr));
  }
  return TgChooseScale(window_dpi_, settings_.rates);
}

int TgDpi::Scale(int length) { return enabled_ ? TgScaleBy(length, GetScale()) : length; }

TgDpiContext TgDpi::SetThreadAwareness(TgDpiContext context) const {
  if (!enabled_ || settings_.mode != kTgDpiThreadMode) return 0;
  const auto set_context = FindThreadContextSetter();
  return set_context ? set_context(context) : 0;
}

bool TgDpi::FindScaledImagePath(const std::wstring& module_name, UINT id, std::wstring& path,
                                double& rate) {
  const std::wstring folder = GetHostResourcePath(L"dpiimg");
  if (folder.empty()) return false;
  const auto path_for = [&](double copy_rate) {
    return Format(L"%s\\%.1f\\%s\\%d_%.1f.png", folder, copy_rate, module_name, id, copy_rate);
  };
  const std::optional<double> chosen =
      TgChooseImageRate(GetScale(), settings_.rates,
                        [&](double copy_rate) { return FileExists(path_for(copy_rate)); });
  if (!chosen) return false;
  path = path_for(*chosen);
  rate = *chosen;
  return true;
}

bool TgDpi::LoadScaledImage(UINT id, std::string& bytes, double& rate) {
  bytes.clear();
  std::wstring path;
  double chosen_rate = 0;
  if (!FindScaledImagePath(GetBaseName(GetThisModule()), id, path, chosen_rate)) return false;
  bytes = ReadWholeFile(path).value_or("");
  if (bytes.empty()) return false;
  rate = chosen_rate;
  return true;
}

int TgScaleBy(int length, double factor) {
  return static_cast<int>(std::clamp<double>(length * factor, INT_MIN, INT_MAX));
}
