#include "netengine/modes/mode_database.h"

#include <algorithm>
#include <atomic>

#include "common/text.h"
#include "netengine/modes/games_database.h"
#include "netengine/network_mode.h"

namespace {

// One sequence for every database of the process: 10, 11, ... 100000, 1, 2, ...
int32_t NextGeneratedGameId() {
  constexpr uint32_t kFirstId = 10;
  constexpr uint32_t kLastId = 100000;
  static std::atomic<uint32_t> generated = 0;
  return static_cast<int32_t>((kFirstId - 1 + generated++) % kLastId + 1);
}

std::set<std::wstring> SplitProcessNames(std::wstring_view text) {
  std::set<std::wstring> names;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(L',', start), text.size());
    if (end > start) names.insert(ToLower(text.substr(start, end - start)));
    start = end + 1;
  }
  return names;
}

}  // namespace

bool YNetModeDatabase::Load() {
  LoadGames();
  std::optional<NetModeConfig> config = LoadNetModeConfig();
  if (!config) return false;
  modes_ = std::move(*config);
  return true;
}

// Appends, so that a game keeps its generated id when the engine is started again.
void YNetModeDatabase::LoadGames() {
  const std::optional<std::vector<YGameInfo>> games = ReadGameListText();
  if (!games) return;
  for (const YGameInfo& game : *games) {
    games_.push_back({.local_id = game.trash_id ? game.trash_id : NextGeneratedGameId(),
                      .trash_id = game.trash_id,
                      .display_name = game.display_name,
                      .process_names = SplitProcessNames(game.processes),
                      .type = game.type});
    if (game.trash_id) game_index_by_trash_id_[game.trash_id] = games_.size() - 1;
  }
}

std::span<const YLimitedSoft> YNetModeDatabase::GetLimitedSofts(int mode) const {
  const auto rules = modes_.find(mode);
  if (rules == modes_.end()) return {};
  return rules->second.limited;
}

std::span<const YRecommendedSoft> YNetModeDatabase::GetRecommendedSofts(int mode) const {
  const auto rules = modes_.find(mode);
  if (rules == modes_.end()) return {};
  return rules->second.recommended;
}

std::optional<YNetModeDatabase::Recommendation> YNetModeDatabase::FindRecommendedMode(
    int32_t softid) const {
  for (const int mode : {kModeVideo, kModeDownload, kModeInternet}) {
    for (const YRecommendedSoft& soft : GetRecommendedSofts(mode)) {
      if (soft.softid == softid) return Recommendation{mode, soft};
    }
  }
  return std::nullopt;
}

const YModeSoft* YNetModeDatabase::FindGameByProcess(std::wstring_view file_name) const {
  if (file_name.empty()) return nullptr;  // Every name contains the empty one.
  const std::wstring wanted = ToLower(file_name);
  for (const YModeSoft& game : games_) {
    for (const std::wstring& name : game.process_names) {
      if (name.find(wanted) != name.npos) return &game;
    }
  }
  return nullptr;
}

const YModeSoft* YNetModeDatabase::FindGameByTrashId(int32_t trash_id) const {
  const auto found = game_index_by_trash_id_.find(trash_id);
  return found == game_index_by_trash_id_.end() ? nullptr : &games_[found->second];
}
