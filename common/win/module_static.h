#pragma once

#include <windows.h>

#include "common/win/handles.h"

// True while the process is ending and its libraries are being shut down, in no useful order.
inline bool IsProcessEnding() {
  const auto ask =
      GetExport<BOOLEAN(NTAPI*)()>(GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress");
  return ask && ask();
}

// A static object whose destructor calls into other libraries. It is destroyed when the module is
// unloaded, but left alone when the whole process ends, as those libraries may be gone by then.
template <typename T>
class ModuleStatic {
 public:
  ModuleStatic() : value_() {}
  ModuleStatic(const ModuleStatic&) = delete;
  ModuleStatic& operator=(const ModuleStatic&) = delete;
  ~ModuleStatic() {
    if (!IsProcessEnding()) value_.~T();
  }

  T& operator*() { return value_; }

 private:
  union {
    T value_;
  };
};
