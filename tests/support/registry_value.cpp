#include "tests/support/registry_value.h"

#include <stdexcept>

#include "common/registry.h"

namespace test {
namespace {

constexpr REGSAM kViews[] = {KEY_WOW64_32KEY, KEY_WOW64_64KEY};

}  // namespace

ScopedRegistryValue::ScopedRegistryValue(std::wstring key, std::wstring name,
                                         const std::wstring& text)
    : ScopedRegistryValue(
          std::move(key), std::move(name), REG_SZ,
          {reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t)}) {}

ScopedRegistryValue::ScopedRegistryValue(std::wstring key, std::wstring name, DWORD number)
    : ScopedRegistryValue(std::move(key), std::move(name), REG_DWORD,
                          {reinterpret_cast<const char*>(&number), sizeof(number)}) {}

ScopedRegistryValue::ScopedRegistryValue(std::wstring key, std::wstring name, DWORD type,
                                         std::string_view bytes)
    : key_(std::move(key)), name_(std::move(name)) {
  for (const REGSAM view : kViews) {
    YRegKey open;
    if (!open.Create(HKEY_LOCAL_MACHINE, key_.c_str(), KEY_WRITE | view) ||
        RegSetValueExW(open.get(), name_.c_str(), 0, type,
                       reinterpret_cast<const BYTE*>(bytes.data()), bytes.size())) {
      throw std::runtime_error("cannot write to the registry");
    }
  }
}

ScopedRegistryValue::~ScopedRegistryValue() {
  for (const REGSAM view : kViews) {
    YRegKey open;
    if (!open.Open(HKEY_LOCAL_MACHINE, key_.c_str(), KEY_ALL_ACCESS | view)) continue;
    RegDeleteValueW(open.get(), name_.c_str());
    DWORD values = 0;
    RegQueryInfoKeyW(open.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                     nullptr, nullptr, nullptr, nullptr);
    if (values == 0) RegDeleteKeyExW(HKEY_LOCAL_MACHINE, key_.c_str(), view, 0);
  }
}

}  // namespace test
