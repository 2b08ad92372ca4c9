#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The bytes of the module's LMRES resource of that name, in any case; empty when there is none.
// They are valid while the module is loaded.
std::string_view LoadLmResource(HMODULE module, const std::wstring& name);
