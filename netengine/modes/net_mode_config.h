#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A program that a mode caps.
struct YLimitedSoft {
  int32_t softid = 0;
  std::wstring name;
  int32_t limit_percent = 0;  // Of the line speed.

  bool operator==(const YLimitedSoft&) const = default;
};

// A program that a mode protects.
struct YRecommendedSoft {
  int32_t softid = 0;
  std::wstring name;
  std::wstring main_program;
  std::set<std::wstring> program_files;

  bool operator==(const YRecommendedSoft&) const = default;
};

// Both lists are in file order.
struct ModeRules {
  std::vector<YLimitedSoft> limited;
  std::vector<YRecommendedSoft> recommended;
};

// By mode number.
using NetModeConfig = std::map<int, ModeRules>;

// Nothing when the text is not XML with the root element "object".
std::optional<NetModeConfig> ParseNetModeConfig(const std::string& xml);

// Reads data\netmodeconfig.dat beside this module.
std::optional<NetModeConfig> LoadNetModeConfig();
