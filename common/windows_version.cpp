#include "common/windows_version.h"

#include <atomic>
#include <string>

#include "common/win/handles.h"

namespace {

// The high word of a 9x build number repeats the version; this is 4.90.
constexpr WORD kMillenniumVersion = 0x045A;
constexpr DWORD kLastWindows10Build = 21995;

VersionNumbers KernelFileVersion() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  const std::wstring path = std::wstring{folder} + L"\\ntoskrnl.exe";

  std::string block(GetFileVersionInfoSizeW(path.c_str(), nullptr), '\0');
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  if (block.empty() ||
      !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()) ||
      !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size) ||
      size < sizeof(*fixed)) {
    return {};
  }
  return {HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS), 0};
}

VersionNumbers RealVersion() {
  const auto get_numbers = GetExport<void(WINAPI*)(DWORD*, DWORD*, DWORD*)>(
      GetModuleHandleW(L"ntdll.dll"), "RtlGetNtVersionNumbers");
  if (!get_numbers) return KernelFileVersion();
  VersionNumbers numbers;
  get_numbers(&numbers.major, &numbers.minor, &numbers.build);
  numbers.build = LOWORD(numbers.build);
  return numbers;
}

WindowsVersionClass ClassifyNewWorkstation(const VersionNumbers& real) {
  if (real.major == 6 && real.minor == 3) return kWindows81;
  if (real.major == 6 && real.minor == 4) return kWindows10;
  if (real.major == 10 && real.minor == 0) {
    return real.build > kLastWindows10Build ? kWindows11 : kWindows10;
  }
  return kWindows8;
}

}  // namespace

std::optional<OsVersion> GetOsVersion() {
  OSVERSIONINFOEXW record{};
  for (const DWORD size : {sizeof(OSVERSIONINFOEXW), sizeof(OSVERSIONINFOW)}) {
    record.dwOSVersionInfoSize = size;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&record))) continue;
    return OsVersion{record.dwPlatformId,
                     record.wProductType == VER_NT_WORKSTATION,
                     {record.dwMajorVersion, record.dwMinorVersion, record.dwBuildNumber},
                     RealVersion()};
  }
  return std::nullopt;
}

WindowsVersionClass ClassifyWindowsVersion(const OsVersion& version) {
  const auto [major, minor, build] = version.reported;
  if (version.platform == VER_PLATFORM_WIN32_WINDOWS) {
    return HIWORD(build) < kMillenniumVersion ? kWindows9x : kWindowsMe;
  }
  if (version.platform != VER_PLATFORM_WIN32_NT) return kWindowsUnknown;
  if (major <= 4) return kWindowsNt4;
  if (major == 5) {
    constexpr WindowsVersionClass kByMinor[] = {kWindows2000, kWindowsXp, kWindows2003};
    return minor < std::size(kByMinor) ? kByMinor[minor] : kWindowsUnknown;
  }
  if (major == 6 && minor <= 1) {
    if (!version.workstation) return kWindows2008;
    return minor == 0 ? kWindowsVista : kWindows7;
  }
  return version.workstation ? ClassifyNewWorkstation(version.real) : kWindowsUnknown;
}

WindowsVersionClass GetWindowsVersionClass() {
  static std::atomic<WindowsVersionClass> known = kWindowsUnknown;
  if (known == kWindowsUnknown) {
    if (const auto version = GetOsVersion()) known = ClassifyWindowsVersion(*version);
  }
  return known;
}
