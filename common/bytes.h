#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Binary data is held in std::string and passed as std::string_view.

template <typename T>
std::string_view BytesOf(const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<const char*>(&value), sizeof(T)};
}

inline std::string_view BytesOfText(std::wstring_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

// UTF-16 bytes as text. A last odd byte is dropped.
inline std::wstring TextOfBytes(std::string_view bytes) {
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
  return text;
}

// Both take from the front of `bytes`, and answer nothing when too few are left.
inline std::optional<std::string_view> TakeBytes(std::string_view& bytes, size_t count) {
  if (count > bytes.size()) return std::nullopt;
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

template <typename T>
std::optional<T> TakeValue(std::string_view& bytes) {
  static_assert(std::is_trivially_copyable_v<T>);
  const auto taken = TakeBytes(bytes, sizeof(T));
  if (!taken) return std::nullopt;
  T value;
  std::memcpy(&value, taken->data(), sizeof(T));
  return value;
}
