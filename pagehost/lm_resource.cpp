#include "pagehost/lm_resource.h"

#include "common/win/module_resource.h"

std::string_view LoadLmResource(HMODULE module, const std::wstring& name) {
  return ReadModuleResource(module, name.c_str(), L"LMRES");
}
