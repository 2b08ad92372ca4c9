#pragma once

#include <windows.h>

#include <string>

#include "common/win/handles.h"

// A loaded library, freed with the holder unless it is borrowed.
class YDllHolder {
 public:
  YDllHolder() = default;
  YDllHolder(const YDllHolder&) = delete;
  YDllHolder& operator=(const YDllHolder&) = delete;
  ~YDllHolder();

  // A library loaded earlier by this holder stays loaded: objects made by it may still be alive.
  // The path must be full (LoadLibraryAt).
  bool Load(std::wstring path);

  // The same for the last step of a search that ends with a name (LoadLibraryByName).
  bool LoadByName(std::wstring name);

  // The library outlives the holder. Load takes the mark off again.
  void MarkBorrowed() { borrowed_ = true; }

  HMODULE module() const { return module_; }
  const std::wstring& path() const { return path_; }

  template <typename FunctionPointer>
  FunctionPointer GetExport(const char* name) const {
    return ::GetExport<FunctionPointer>(module_, name);
  }

 private:
  bool Keep(std::wstring path, HMODULE module);

  HMODULE module_ = nullptr;
  std::wstring path_;
  bool borrowed_ = false;
};
