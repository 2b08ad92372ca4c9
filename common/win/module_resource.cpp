#include "common/win/module_resource.h"

std::string_view ReadModuleResource(HMODULE module, const wchar_t* name, const wchar_t* type) {
  const HRSRC resource = module ? FindResourceW(module, name, type) : nullptr;
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(module, resource)};
}
