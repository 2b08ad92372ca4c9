#include "common/ini_file.h"

#include <algorithm>
#include <cwctype>

#include "common/bytes.h"
#include "common/files.h"
#include "common/text.h"

namespace {

constexpr size_t kSmallestFile = 3;
constexpr size_t kLargestFile = 2 * 1024 * 1024;

std::wstring_view TrimBlanks(std::wstring_view text) {
  while (text.starts_with(L' ')) text.remove_prefix(1);
  while (text.ends_with(L' ')) text.remove_suffix(1);
  return text;
}

std::wstring_view TakeLine(std::wstring_view& text) {
  std::wstring_view line = text.substr(0, text.find_first_of(L"\r\n"));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  while (!line.empty() && std::iswspace(line.back())) line.remove_suffix(1);
  return TrimBlanks(line);
}

}  // namespace

bool YIniFile::Load(const std::wstring& path, Encoding encoding) {
  sections_.clear();
  const auto bytes = ReadWholeFile(path, kLargestFile);
  if (!bytes || bytes->size() < kSmallestFile) return false;
  const std::wstring text =
      encoding == Encoding::kUtf16
          ? TextOfBytes(*bytes)
          : MultiByteToWide(*bytes, encoding == Encoding::kUtf8 ? CP_UTF8 : CP_ACP);
  return Parse(ViewOf(text.c_str()));
}

bool YIniFile::Parse(std::wstring_view text) {
  text.remove_prefix(std::min(text.find(L'['), text.size()));
  std::wstring_view section;
  while (!text.empty()) {
    const std::wstring_view line = TakeLine(text);
    if (line.empty()) continue;
    if (line.starts_with(L'[') && line.ends_with(L']')) {
      section = TrimBlanks(line.substr(1, line.size() - 2));
      if (section.empty()) return false;
      sections_.try_emplace(ToLower(section));
      continue;
    }
    const size_t equals = line.find(L'=');
    const std::wstring_view key = TrimBlanks(line.substr(0, equals));
    if (equals == line.npos || key.empty() || section.empty()) return false;
    SetString(section, key, std::wstring{TrimBlanks(line.substr(equals + 1))});
  }
  return true;
}

bool YIniFile::Save(const std::wstring& path) const {
  std::wstring text;
  for (const auto& [name, section] : sections_) {
    text.append(L"[").append(name).append(L"]\r\n");
    for (const auto& [key, value] : section) {
      text.append(key).append(L"=").append(value).append(L"\r\n");
    }
  }
  return WriteWholeFile(path, WideToMultiByte(text, CP_ACP));
}

int YIniFile::GetInt(std::wstring_view section, std::wstring_view key) const {
  return _wtoi(GetString(section, key).c_str());
}

const std::wstring& YIniFile::GetString(std::wstring_view section, std::wstring_view key) const {
  static const std::wstring missing;
  const auto values = sections_.find(ToLower(section));
  if (values == sections_.end()) return missing;
  const auto value = values->second.find(ToLower(key));
  return value == values->second.end() ? missing : value->second;
}

void YIniFile::SetInt(std::wstring_view section, std::wstring_view key, int number) {
  SetString(section, key, std::to_wstring(number));
}

void YIniFile::SetString(std::wstring_view section, std::wstring_view key, std::wstring value) {
  sections_[ToLower(section)][ToLower(key)] = std::move(value);
}
