#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One game as the database has it. A member that is absent or of another type keeps its default.
struct YGameInfo {
  int32_t trash_id = 0;
  std::wstring display_name;
  std::wstring processes;  // File names, separated by commas.
  int32_t type = 0;

  bool operator==(const YGameInfo&) const = default;
};

// The games in file order; nothing when the text is not JSON.
std::optional<std::vector<YGameInfo>> ParseGameList(const std::wstring& text);

// The games of the scrambled file beside this module or, when that cannot be read, of the archive.
std::optional<std::vector<YGameInfo>> ReadGameListText();
