/*
 * Looks a component up in two comma-separated environment variables, first polling while the stall
 * list names it, then sleeping forever if the hang list does.
 */
#include "simulator/faults/hang.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "common/text.h"

namespace sim {

namespace {

std::wstring ReadVariable(const wchar_t* variable) {
  std::wstring names;
  // A buffer that is too small yields the size needed, terminator included, and another round;
  // success yields the bare length. A value of 70 characters returns 71, then 70. An unset
  // variable returns 0 and leaves the string empty.
  for (DWORD needed = 64; needed > names.size();) {
    names.resize(needed);
    needed = GetEnvironmentVariableW(variable, names.data(), static_cast<DWORD>(names.size()));
    if (needed < names.size()) names.resize(needed);
  }
  return names;
}

bool IsNamed(const wchar_t* variable, std::wstring_view component) {
  const std::wstring names = ToLower(ReadVariable(variable));
  const std::wstring wanted = ToLower(component);
  for (size_t start = 0; start < names.size();) {
    const size_t end = std::min(names.find(L',', start), names.size());
    if (names.compare(start, end - start, wanted) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

void HangIfTold(std::wstring_view component) {
  constexpr DWORD kStallCheckMs = 10;
  while (IsNamed(kStallVariable, component)) Sleep(kStallCheckMs);
  if (!IsNamed(kHangVariable, component)) return;
  for (;;) Sleep(INFINITE);
}

}  // namespace sim
