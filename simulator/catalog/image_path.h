#pragma once

#include <windows.h>

#include <string>

namespace sim {

// In drive form. Empty when the system does not tell.
inline std::wstring QueryImagePath(HANDLE process) {
  wchar_t path[MAX_PATH];
  DWORD length = MAX_PATH;
  if (!QueryFullProcessImageNameW(process, 0, path, &length)) return {};
  return {path, length};
}

}  // namespace sim
