#pragma once

#include <windows.h>

// Loads a library of the system by its full path: a plain name would be looked for in the host's
// folder first. Null when it cannot be loaded. Free it with FreeLibrary (UniqueModule).
HMODULE LoadSystemLibrary(const wchar_t* name);
