#include "simulator/marks/marks.h"

namespace sim {

void LeaveMark(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  wchar_t marks[MAX_PATH + sizeof(kMarksFile)];
  lstrcpyW(marks, path);
  wchar_t* name = marks;
  for (wchar_t* c = marks; *c; ++c) {
    if (*c == L'\\') name = c + 1;
  }
  lstrcpyW(name, kMarksFile);

  const HANDLE file = CreateFileW(marks, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  char line[MAX_PATH * 3 + 1];
  const int size = WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), line,
                                       sizeof(line) - 1, nullptr, nullptr);
  line[size] = '\n';
  DWORD written = 0;
  WriteFile(file, line, size + 1, &written, nullptr);
  CloseHandle(file);
}

}  // namespace sim
