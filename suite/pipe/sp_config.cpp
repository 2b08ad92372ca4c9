#include "suite/pipe/sp_config.h"

#include <windows.h>

#include "common/files.h"
#include "common/paths.h"
#include "common/service_naming.h"

namespace {

constexpr DWORD kLongestName = 255;
constexpr DWORD kLongestRoot = 1023;

std::wstring ReadValue(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                       DWORD longest) {
  if (!FileExists(file)) return {};
  std::wstring value(longest, L'\0');
  value.resize(
      GetPrivateProfileStringW(section, key, L"", value.data(), longest + 1, file.c_str()));
  return value;
}

// The file beside the host is asked first, then the one beside this module.
std::wstring ReadCommonValue(const wchar_t* section, const wchar_t* key, DWORD longest) {
  for (const HMODULE module : {HMODULE{}, GetThisModule()}) {
    std::wstring value = ReadValue(GetModuleFolder(module) + L"vrxcomm.dat", section, key, longest);
    if (!value.empty()) return value;
  }
  return {};
}

std::wstring HostConfigFile() {
  const std::wstring name = GetFileNamePart(GetModuleFilePath(nullptr));
  return GetModuleFolder(nullptr) + name.substr(0, name.rfind(L'.')) + L"_sp.xcf";
}

std::wstring ReadRootKeyPath() {
  const std::wstring path = ReadCommonValue(L"SPRoot", L"SPRoot", kLongestRoot);
  if (path.empty()) return kDefaultSpRootKeyPath;
  return path.ends_with(L'\\') ? path : path + L'\\';
}

}  // namespace

std::wstring MapSPName(const std::wstring& service) {
  std::wstring name = ReadValue(HostConfigFile(), L"SPCfg", service.c_str(), kLongestName);
  if (name.empty()) name = ReadCommonValue(L"SPCfg", service.c_str(), kLongestName);
  return name.empty() ? service : name;
}

const std::wstring& GetSPRootKeyPath() {
  static const std::wstring path = ReadRootKeyPath();
  return path;
}
