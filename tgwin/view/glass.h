#pragma once

#include <windows.h>

#include "common/windows_version.h"

// Desktop composition, where the system has it. Without it every call fails or answers "off".

// Binds the composition library at its first call, and answers whether all of it is there. Loading
// a library is not allowed while the module itself is being loaded, so the first use does it.
bool LoadDwmApi();

bool TgIsCompositionEnabled();

// Extends the glass frame over the whole window. Only Windows Vista and 7 and their servers do.
bool ExtendGlass(HWND window);

// Blurs what lies behind the window's client area.
bool TgBlurBehind(HWND window);

// Unlike GetWindowsVersionClass, these go by the version that the system reports, and know nothing
// after Windows 8.
WindowsVersionClass GetOsVersionClass();
WindowsVersionClass TgClassifyReportedVersion(OsVersion version);
