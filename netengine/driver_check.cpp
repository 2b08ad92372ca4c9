#include "netengine/driver_check.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "common/files.h"
#include "common/registry.h"
#include "sdk/service_channel.h"

namespace {

constexpr wchar_t kServicesKey[] = L"SYSTEM\\CurrentControlSet\\Services";
constexpr std::wstring_view kNtPathPrefix = L"\\??\\";
constexpr REGSAM kReadAndWrite = KEY_READ | KEY_WRITE;
constexpr DWORD kLongestKeyName = 256;

bool DriverFileExists(const YRegKey& service) {
  wchar_t buffer[MAX_PATH];
  DWORD length = MAX_PATH;
  if (RegQueryStringValue(service.get(), L"ImagePath", length, buffer) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring path = buffer;
  return path.starts_with(kNtPathPrefix) && FileExists(path.substr(kNtPathPrefix.size()));
}

// The first failure ends the deletion.
bool DeleteKeyTree(HKEY parent, const wchar_t* name) {
  YRegKey key;
  if (!key.Open(parent, name, kReadAndWrite)) return false;
  wchar_t child[kLongestKeyName];
  while (RegEnumKeyW(key.get(), 0, child, kLongestKeyName) == ERROR_SUCCESS) {
    if (!DeleteKeyTree(key.get(), child)) return false;
  }
  return RegDeleteKeyW(parent, name) == ERROR_SUCCESS;
}

}  // namespace

void CheckMonitorDriver() {
  const std::wstring service_key =
      std::wstring{kServicesKey} + L'\\' + service_channel::kNetworkMonitor;
  YRegKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, service_key.c_str(), kReadAndWrite) && DriverFileExists(key)) {
    constexpr BYTE kNoAbnormalRuns[8] = {};
    RegSetValueExW(key.get(), L"UnNormalRunCount", 0, REG_BINARY, kNoAbnormalRuns,
                   sizeof(kNoAbnormalRuns));
  } else if (key.Open(HKEY_LOCAL_MACHINE, kServicesKey, kReadAndWrite)) {
    DeleteKeyTree(key.get(), service_channel::kNetworkMonitor);
  }
}
