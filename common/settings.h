#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What data\flowpane.ini says. Keys have no defaults: one that is absent or malformed is empty
// here, and what it unlocks counts as missing. Addresses fall back to built-in ones.
struct Settings {
  std::optional<uint8_t> tmp_file_key;
  std::optional<uint8_t> directory_key_mask;
  std::optional<uint8_t> directory_value_mask;
  std::string games_database_key;   // 38 characters
  std::string archive_password;     // 13 characters
  std::string detector_access_key;  // 16 characters

  std::wstring forum_url;
  std::vector<std::wstring> probe_hosts;
  std::vector<std::wstring> speed_test_urls;

  bool operator==(const Settings&) const = default;
};

Settings LoadSettings(const std::wstring& path);

// The file in the data folder beside this module, read on first use.
const Settings& GetSettings();
