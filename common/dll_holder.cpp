#include "common/dll_holder.h"

#include "common/library_search.h"

YDllHolder::~YDllHolder() {
  if (module_ && !borrowed_) FreeLibrary(module_);
}

bool YDllHolder::Load(std::wstring path) {
  const HMODULE module = LoadLibraryAt(path);
  return Keep(std::move(path), module);
}

bool YDllHolder::LoadByName(std::wstring name) {
  const HMODULE module = LoadLibraryByName(name);
  return Keep(std::move(name), module);
}

bool YDllHolder::Keep(std::wstring path, HMODULE module) {
  borrowed_ = false;
  path_ = std::move(path);
  module_ = module;
  return module_ != nullptr;
}
