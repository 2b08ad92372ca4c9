#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <type_traits>

// Conversions of whole strings. Invalid sequences become replacement characters.
std::wstring MultiByteToWide(std::string_view text, UINT code_page);
std::string WideToMultiByte(std::wstring_view text, UINT code_page);
inline std::wstring Utf8ToWide(std::string_view text) { return MultiByteToWide(text, CP_UTF8); }
inline std::string WideToUtf8(std::wstring_view text) { return WideToMultiByte(text, CP_UTF8); }

// Conversions into a fixed buffer. They answer the destination, or null when an argument is null
// or the text and its terminator do not fit.
wchar_t* Utf8ToWide(wchar_t* destination, const char* text, int capacity);
char* WideToMultiByte(char* destination, const wchar_t* text, int capacity, UINT code_page);

// Lower-cases every script that has case, whatever the C locale is.
std::wstring ToLower(std::wstring_view text);
bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b);

// The view of a string that a caller may have left null.
inline std::wstring_view ViewOf(const wchar_t* text) { return text ? text : L""; }
inline std::string_view ViewOf(const char* text) { return text ? text : ""; }

namespace internal {

std::wstring FormatScalars(const wchar_t* format, ...);

inline const wchar_t* FormatArgument(const std::wstring& text) { return text.c_str(); }

template <typename T>
T FormatArgument(T value) {
  static_assert(std::is_scalar_v<T>, "printf takes numbers and pointers only");
  return value;
}

}  // namespace internal

// The system's wide printf: %s takes a wide string (std::wstring too), %I64u a 64-bit number.
template <typename... Arguments>
std::wstring Format(const wchar_t* format, const Arguments&... arguments) {
  return internal::FormatScalars(format, internal::FormatArgument(arguments)...);
}
