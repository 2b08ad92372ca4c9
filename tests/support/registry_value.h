#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace test {

// A value under HKLM for one scope. Unlike the stage, the registry is shared with later tests.
// It is written to the 32-bit and the 64-bit view, which are one and the same for the real suite.
class ScopedRegistryValue {
 public:
  ScopedRegistryValue(std::wstring key, std::wstring name, const std::wstring& text);
  ScopedRegistryValue(std::wstring key, std::wstring name, DWORD number);
  ScopedRegistryValue(std::wstring key, std::wstring name, DWORD type, std::string_view bytes);
  ScopedRegistryValue(const ScopedRegistryValue&) = delete;
  ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

  // Deletes the value, and the key when that leaves it empty.
  ~ScopedRegistryValue();

 private:
  std::wstring key_;
  std::wstring name_;
};

}  // namespace test
