#include "simulator/faults/hang.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "common/text.h"

namespace sim {

namespace {

std::wstring ReadHangVariable() {
  std::wstring names;
  for (DWORD needed = 64; needed > names.size();) {
    names.resize(needed);
    needed = GetEnvironmentVariableW(kHangVariable, names.data(), static_cast<DWORD>(names.size()));
    if (needed < names.size()) names.resize(needed);
  }
  return names;
}

bool IsToldToHang(std::wstring_view component) {
  const std::wstring names = ToLower(ReadHangVariable());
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
  if (!IsToldToHang(component)) return;
  for (;;) Sleep(INFINITE);
}

}  // namespace sim
