#include "common/registry.h"

namespace {

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

}  // namespace

bool YRegKey::Open(HKEY root, const wchar_t* sub_key, REGSAM access) {
  return RegOpenKeyExW(root, sub_key, 0, access, key_.put()) == ERROR_SUCCESS;
}

bool YRegKey::Create(HKEY root, const wchar_t* sub_key, REGSAM access) {
  return RegCreateKeyExW(root, sub_key, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                         key_.put(), nullptr) == ERROR_SUCCESS;
}

bool YRegKey::QueryString(const wchar_t* name, std::wstring& text, DWORD* type) const {
  DWORD size = 0;
  if (!key_ || RegQueryValueExW(get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
    return false;
  }
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  DWORD found_type = REG_NONE;
  if (RegQueryValueExW(get(), name, nullptr, &found_type, reinterpret_cast<BYTE*>(value.data()),
                       &size) != ERROR_SUCCESS ||
      !IsStringType(found_type)) {
    return false;
  }
  text.assign(value.data(), wcsnlen(value.data(), size / sizeof(wchar_t)));
  if (type) *type = found_type;
  return true;
}

std::optional<DWORD> YRegKey::QueryDword(const wchar_t* name) const {
  DWORD type = REG_NONE;
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (!key_ ||
      RegQueryValueExW(get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return value;
}

LSTATUS RegQueryStringValue(HKEY key, const wchar_t* name, DWORD& count, wchar_t* buffer) {
  DWORD type = REG_NONE;
  DWORD size = count * sizeof(wchar_t);
  count = 0;
  const LSTATUS status =
      RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  if (status != ERROR_SUCCESS) return status;

  const DWORD units = size / sizeof(wchar_t);
  if (!IsStringType(type) || size % sizeof(wchar_t) != 0 || units == 0 || buffer[units - 1]) {
    return ERROR_INVALID_DATA;
  }
  count = units - 1;
  return ERROR_SUCCESS;
}
