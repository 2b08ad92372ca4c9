#include "common/dll_holder.h"

YDllHolder::~YDllHolder() {
  if (module_ && !borrowed_) FreeLibrary(module_);
}

bool YDllHolder::Load(std::wstring path) {
  borrowed_ = false;
  path_ = std::move(path);
  module_ = LoadLibraryW(path_.c_str());
  return module_ != nullptr;
}
