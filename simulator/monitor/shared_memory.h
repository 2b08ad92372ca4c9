#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "common/win/handles.h"

namespace sim {

// A named section that holds one T: all zeros when it is new, else as others have left it.
template <typename T>
class SharedMemory {
 public:
  explicit SharedMemory(const std::wstring& name)
      : mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(T),
                                    name.c_str())),
        view_(MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(T))) {
    if (!view_) throw std::runtime_error("cannot make a shared section");
  }

  T* operator->() const { return static_cast<T*>(view_.get()); }
  T& operator*() const { return *operator->(); }

 private:
  UniqueHandle mapping_;
  UniqueView view_;
};

}  // namespace sim
