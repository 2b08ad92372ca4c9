#pragma once

#include <span>
#include <string>
#include <string_view>

// The string table: texts by number. The first definition of a number counts.
class TgString {
 public:
  // Replaces the table by resource 60002. False when no source has that resource.
  static bool Load();

  // The same with texts of the caller's.
  static bool Load(std::span<const std::string> texts);

  // Empty for an unknown number.
  static std::wstring Get(int id);

  // UTF-8 markup text as it is shown: each placeholder, such as "%str12%", replaced by its string.
  // From the first malformed placeholder on, the text stays as it is.
  static std::wstring Expand(std::string_view text);
};
