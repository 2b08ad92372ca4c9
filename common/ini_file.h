#pragma once

#include <map>
#include <string>
#include <string_view>

// A small INI file held in memory. Sections and keys are lower-cased; there are no comments.
class YIniFile {
 public:
  enum class Encoding { kAnsi = 1, kUtf8 = 2, kUtf16 = 3 };

  // Replaces the contents. A malformed line ends the load as a failure; what came before it stays.
  bool Load(const std::wstring& path, Encoding encoding);

  // Writes the ANSI code page. A failure leaves the old file whole.
  bool Save(const std::wstring& path) const;

  // 0 and the empty text when missing. The text is valid until the next change.
  int GetInt(std::wstring_view section, std::wstring_view key) const;
  const std::wstring& GetString(std::wstring_view section, std::wstring_view key) const;

  void SetInt(std::wstring_view section, std::wstring_view key, int number);
  void SetString(std::wstring_view section, std::wstring_view key, std::wstring value);

  using Section = std::map<std::wstring, std::wstring>;
  const std::map<std::wstring, Section>& sections() const { return sections_; }

 private:
  bool Parse(std::wstring_view text);

  std::map<std::wstring, Section> sections_;
};
