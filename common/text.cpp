#include "common/text.h"

#include <cstdarg>
#include <cstdio>

#include "common/scope_exit.h"

std::wstring MultiByteToWide(std::string_view text, UINT code_page) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string WideToMultiByte(std::wstring_view text, UINT code_page) {
  if (text.empty()) return {};
  const auto convert = [&](char* destination, size_t capacity) {
    return WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()),
                               destination, static_cast<int>(capacity), nullptr, nullptr);
  };
  std::string narrow(convert(nullptr, 0), '\0');
  convert(narrow.data(), narrow.size());
  return narrow;
}

namespace {

template <typename Char>
Char* CopyIfItFits(const std::basic_string<Char>& text, Char* destination, int capacity) {
  if (capacity <= 0) return nullptr;
  const bool fits = text.size() < static_cast<size_t>(capacity);
  destination[fits ? text.copy(destination, text.size()) : 0] = Char{};
  return fits ? destination : nullptr;
}

}  // namespace

wchar_t* Utf8ToWide(wchar_t* destination, const char* text, int capacity) {
  if (!destination || !text) return nullptr;
  return CopyIfItFits(Utf8ToWide(text), destination, capacity);
}

char* WideToMultiByte(char* destination, const wchar_t* text, int capacity, UINT code_page) {
  if (!destination || !text) return nullptr;
  return CopyIfItFits(WideToMultiByte(text, code_page), destination, capacity);
}

std::wstring ToLower(std::wstring_view text) {
  std::wstring lower{text};
  bool ascii = true;
  for (wchar_t& unit : lower) {
    if (unit >= L'A' && unit <= L'Z') unit += L'a' - L'A';
    ascii &= unit < 0x80;
  }
  if (!ascii) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
  return lower;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::wstring internal::FormatScalars(const wchar_t* format, ...) {
  va_list counting;
  va_list writing;
  va_start(counting, format);
  va_copy(writing, counting);
  const ScopeExit end{[&] {
    va_end(writing);
    va_end(counting);
  }};
  const int length = _vscwprintf(format, counting);
  if (length <= 0) return {};
  std::wstring text(length, L'\0');
  _vsnwprintf(text.data(), text.size(), format, writing);
  return text;
}
