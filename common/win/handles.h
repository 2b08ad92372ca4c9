#pragma once

#include <windows.h>

#include "common/win/unique_resource.h"

// A kernel handle. INVALID_HANDLE_VALUE, with which the file functions fail, counts as empty.
class UniqueHandle : public UniqueResource<HANDLE, CloseHandle> {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) { reset(handle); }

  void reset(HANDLE handle = nullptr) {
    UniqueResource::reset(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
  }
};

using UniqueKey = UniqueResource<HKEY, RegCloseKey>;
using UniqueView = UniqueResource<void*, UnmapViewOfFile>;
using UniqueModule = UniqueResource<HMODULE, FreeLibrary>;
using UniqueWindow = UniqueResource<HWND, DestroyWindow>;

// The export of that name as a function pointer; null without the module or the export.
template <typename FunctionPointer>
FunctionPointer GetExport(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<FunctionPointer>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
