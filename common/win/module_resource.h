#pragma once

#include <windows.h>

#include <string_view>

// The bytes of a resource, valid for as long as the module stays loaded. Empty when there is none,
// or no module. The name and the type are texts or MAKEINTRESOURCE numbers.
std::string_view ReadModuleResource(HMODULE module, const wchar_t* name, const wchar_t* type);
