#include "pagehost/lm_resource.h"

std::string_view FindLmResource(HMODULE module, const std::wstring& name) {
  const HRSRC resource = FindResourceW(module, name.c_str(), L"LMRES");
  if (!resource) return {};
  const void* bytes = LockResource(LoadResource(module, resource));
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(module, resource)};
}
