#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/win/handles.h"

// The suite is 32-bit, and so are most of its keys.
inline constexpr REGSAM kRead32BitView = KEY_READ | KEY_WOW64_32KEY;

// An open registry key. Every query on a closed one fails.
class YRegKey {
 public:
  // Both close a key held before.
  bool Open(HKEY root, const wchar_t* sub_key, REGSAM access = KEY_READ);
  bool Create(HKEY root, const wchar_t* sub_key, REGSAM access);

  // Reads a REG_SZ or REG_EXPAND_SZ of any length, unexpanded and cut at its first NUL; it need not
  // be terminated. `text` is untouched on failure. `type` tells the two types apart.
  bool QueryString(const wchar_t* name, std::wstring& text, DWORD* type = nullptr) const;

  // Empty unless the value is a REG_DWORD.
  std::optional<DWORD> QueryDword(const wchar_t* name) const;

  HKEY get() const { return key_.get(); }

 private:
  UniqueKey key_;
};

// The strict read: the value must be a string, terminated, and fit in `count` characters. Answers a
// system error code (ERROR_INVALID_DATA for the first two), and in `count` the text's length.
LSTATUS RegQueryStringValue(HKEY key, const wchar_t* name, DWORD& count, wchar_t* buffer);
