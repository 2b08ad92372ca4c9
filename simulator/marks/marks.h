#pragma once

#include <windows.h>

namespace sim {

// Beside each planted file, one line for every time that one of them was run.
inline constexpr wchar_t kMarksFile[] = L"marks.txt";

// Appends the module's path, in UTF-8, to the marks file beside it. Safe in DllMain: it calls the
// kernel alone.
void LeaveMark(HMODULE module);

}  // namespace sim
