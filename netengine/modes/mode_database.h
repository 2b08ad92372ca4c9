#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "netengine/modes/net_mode_config.h"

// A game of the games database.
struct YModeSoft {
  int32_t local_id = 0;  // The trash id, or a generated one when that is 0.
  int32_t trash_id = 0;
  std::wstring display_name;
  std::set<std::wstring> process_names;  // Lower case.
  int32_t type = 0;
};

// Which programs are games, and which ones each network mode caps or protects, from the data files
// beside this module. It has no lock: load it before other threads look anything up. What the
// look-ups point to is valid until the next Load.
class YNetModeDatabase {
 public:
  struct Recommendation {
    int mode;
    const YRecommendedSoft& soft;
  };

  // False when the net-mode configuration is missing or broken; the games are loaded even then.
  bool Load();

  // Empty for a mode that has no such list.
  std::span<const YLimitedSoft> GetLimitedSofts(int mode) const;
  std::span<const YRecommendedSoft> GetRecommendedSofts(int mode) const;

  // Searches the video, download and internet modes, in that order.
  std::optional<Recommendation> FindRecommendedMode(int32_t softid) const;

  // The first game with a process name that contains the file name, in any case; else null.
  const YModeSoft* FindGameByProcess(std::wstring_view file_name) const;
  const YModeSoft* FindGameByTrashId(int32_t trash_id) const;

 private:
  void LoadGames();

  NetModeConfig modes_;
  std::vector<YModeSoft> games_;
  std::map<int32_t, size_t> game_index_by_trash_id_;
};
