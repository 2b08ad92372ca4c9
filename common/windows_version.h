#pragma once

#include <windows.h>

#include <optional>

enum WindowsVersionClass : int {
  kWindowsUnknown = 0,  // Also every server after 2008 R2.
  kWindows9x = 1,
  kWindowsMe = 2,
  kWindows2000 = 3,
  kWindowsNt4 = 4,
  kWindows2003 = 5,
  kWindowsXp = 6,
  kWindowsVista = 7,
  kWindows7 = 8,
  kWindows2008 = 9,
  kWindows8 = 10,  // Also every newer workstation that has no class of its own.
  kWindows81 = 11,
  kWindows10 = 12,
  kWindows11 = 13,
};

struct VersionNumbers {
  DWORD major = 0;
  DWORD minor = 0;
  DWORD build = 0;
};

struct OsVersion {
  DWORD platform = 0;
  bool workstation = false;
  VersionNumbers reported;  // Stops at 6.2 for a host without a manifest that says otherwise.
  VersionNumbers real;
};

// Nothing when the system does not say.
std::optional<OsVersion> GetOsVersion();

WindowsVersionClass ClassifyWindowsVersion(const OsVersion& version);

// The class of this machine, worked out once.
WindowsVersionClass GetWindowsVersionClass();
