#include "netengine/net_soft.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "common/exception_barrier.h"
#include "common/log.h"
#include "common/paths.h"
#include "common/text.h"
#include "netengine/engine_flags.h"
#include "netengine/processes/process_rules.h"
#include "netengine/processes/process_terminator.h"
#include "netengine/sampling/flow_counters.h"

namespace {

constexpr uint64_t kWholePercent = 100;

// The games database also lists launchers and the like, under other types than these.
constexpr int kPlayableGameTypes[] = {1, 3};

struct SilentCallback final : INetworkEngine::ICallback {
  void OnModeChanged(int /*old_mode*/, int /*new_mode*/) override {}
  void OnModeSuggestion(int /*event*/, const YSoftInfo& /*program*/) override {}
};
SilentCallback DummyCallback;

void StoreCap(ByDirection<uint32_t>& caps, uint32_t rate, unsigned directions) {
  if (directions & kCapDownload) caps.download = rate;
  if (directions & kCapUpload) caps.upload = rate;
}

void HoldToCap(uint64_t& total, uint32_t cap) {
  if (cap != 0) total = std::min<uint64_t>(total, cap);
}

std::wstring ProgramName(const YProcessRow& row) {
  if (row.local_id == kSystemSoftwareId) return L"系统软件";
  if (row.local_id == kOtherSoftwareId) return L"其他软件";
  return row.identity.name;
}

std::wstring ProcessName(const YProcessRow& row) {
  const std::wstring_view path = row.image_path;
  const size_t backslash = path.rfind(L'\\');
  const bool has_file_name = backslash != path.npos && backslash + 1 < path.size();
  return ToLower(has_file_name ? path.substr(backslash + 1) : row.identity.process_name);
}

void DescribeProcess(const YProcessRow& row, YProcEntry& process) {
  process.pid = row.pid;
  process.name = ProcessName(row);
  process.exe_path = row.image_path;
  process.killable = row.killable;
  process.marked = row.marked;
  process.counters = CountersAboveBase(row.traffic.counters);
}

}  // namespace

INetworkEngine* CreateNetSoft() noexcept {
  return CatchAll(nullptr, []() -> INetworkEngine* { return new YNetSoft; });
}

YNetSoft::YNetSoft(const EngineOptions& options)
    : YNetExam(options), callback_(&DummyCallback), speed_test_(user_store()) {
  EnableDebugPrivilege();
}

YNetSoft::~YNetSoft() { Stop(); }

bool YNetSoft::Start() {
  refreshed_ = false;
  return YNetExam::Start() && RefreshAsync();
}

bool YNetSoft::Stop() {
  refreshed_ = false;
  return YNetExam::Stop();
}

void YNetSoft::SetCallback(ICallback* callback) {
  callback_ = callback ? callback : &DummyCallback;
}

// The programs that were running when the process list was too slow to answer are still to come
// while its reload is owed, so the table is not complete until then.
bool YNetSoft::Refresh() {
  if (!refreshed_ && IsRefreshRunning()) return false;
  const bool reload_owed = RefreshIfOwed();
  refreshed_ = true;
  RebuildTable();
  return !reload_owed;
}

bool YNetSoft::StopRefresh() {
  YNetExam::StopRefresh();
  return true;
}

bool YNetSoft::GetTotals(YCounters& totals) {
  totals = CountersAboveBase(sampler().last_totals());
  return true;
}

int YNetSoft::SetMode(int mode) {
  const int old_mode = mode_;
  callback_->OnModeChanged(old_mode, mode);

  const ScopedLock lock{engine_lock_};
  mode_ = mode;
  for (auto& [id, entry] : table_) {
    if (!user_caps_.contains(id)) ApplyMode(id, entry);
  }
  // A program that has ended must not meet the old mode's cap when it comes back.
  for (const auto& [id, images] : capped_images_) {
    if (!table_.contains(id) && !user_caps_.contains(id)) RemoveLimits(id, kCapBoth);
  }
  return old_mode;
}

bool YNetSoft::SetLimit(int program_id, uint32_t bytes_per_second, unsigned directions) {
  const ScopedLock lock{engine_lock_};
  YSoftEntry* entry = FindEntry(program_id);
  if (!entry) return false;
  const uint32_t rate = std::max(bytes_per_second, kLowestUserCap);
  entry->state = kStateUserCapped;
  if (directions & kCapBoth) StoreCap(user_caps_[program_id], rate, directions);
  ApplyLimit(program_id, *entry, rate, directions);
  return true;
}

bool YNetSoft::RemoveLimit(int program_id, unsigned directions) {
  const ScopedLock lock{engine_lock_};
  YSoftEntry* entry = FindEntry(program_id);
  if (!entry) return false;
  RemoveLimits(program_id, directions);
  if (entry->caps == Caps{}) {
    entry->state = kStateNone;
    user_caps_.erase(program_id);
  } else if (const auto user = user_caps_.find(program_id); user != user_caps_.end()) {
    StoreCap(user->second, 0, directions);
  }
  return true;
}

bool YNetSoft::TerminateSofts(const std::set<int>& program_ids) {
  Terminate(PidsOf(program_ids));
  return true;
}

bool YNetSoft::TerminateSoft(int program_id) {
  std::vector<uint32_t> pids = PidsOf({program_id});
  if (pids.empty()) return false;
  Terminate(std::move(pids));
  return true;
}

void YNetSoft::SetBackground(bool background) {
  if (background) {
    refreshed_ = false;
  } else {
    RefreshAsync();
  }
  EngineBackgroundFlag = background;
}

int YNetSoft::Snapshot(std::map<int, YSoftInfo>& programs) {
  const ScopedLock lock{engine_lock_};
  // Both maps are in key order, so one walk drops the programs that are gone and adds the new ones.
  auto next = programs.begin();
  for (const auto& [id, entry] : table_) {
    while (next != programs.end() && next->first < id) next = programs.erase(next);
    next = programs.try_emplace(next, id);
    YSoftInfo& info = (next++)->second;
    Describe(entry, info);
    HoldToCap(info.totals[kDownloadCounter], info.download_cap);
    HoldToCap(info.totals[kUploadCounter], info.upload_cap);
  }
  programs.erase(next, programs.end());
  return mode_;
}

bool YNetSoft::GetSoftInfo(int program_id, YSoftInfo& info) {
  const ScopedLock lock{engine_lock_};
  const YSoftEntry* entry = FindEntry(program_id);
  if (entry) Describe(*entry, info);
  return entry != nullptr;
}

void YNetSoft::Refresh(const YEvent& stop) {
  YNetExam::Refresh(stop);
  RebuildTable();
}

void YNetSoft::OnProcessChange(uint32_t pid, YProcessRow& row) {
  if (row.image_path.empty()) return;
  AssignProgramIds(row, mode_database());
  // Before the row can be seen: a program's state is settled when its entry is made.
  OnProcessAdded(row);
  YNetExam::OnProcessChange(pid, row);
  LogLine(L"Found New Process:pid=", pid, L" exe=", row.identity.process_name, L" name=",
          row.identity.name, L" softid=", row.identity.softid, L" localid=", row.local_id);

  const ScopedLock lock{engine_lock_};
  CapImage(row.local_id, row.image_path, CapsForNewProcess(row));
}

void YNetSoft::OnProcessAdded(const YProcessRow& row) {
  if (row.local_id == kOtherSoftwareId || IsGameProcess(row) != kModeGame) return;
  const YModeSoft* game = mode_database().FindGameByTrashId(row.identity.softid);
  if (game && std::ranges::count(kPlayableGameTypes, game->type) == 0) return;
  const ScopedLock lock{games_lock_};
  games_.insert(row.local_id);
}

void YNetSoft::RebuildTable() {
  const ScopedLock lock{engine_lock_};
  for (auto& [id, entry] : table_) entry.rows.clear();
  CopyRows(table_rows_);

  auto program = table_.begin();
  for (YProcessRow& row : table_rows_.rows) {
    // The hint saves most searches, as a program's processes tend to follow one another.
    const int id = row.local_id;
    const size_t known_programs = table_.size();
    program = table_.try_emplace(program, id);
    YSoftEntry& entry = program->second;
    const bool is_new = table_.size() > known_programs;
    if (is_new) {
      entry = NewEntry(row);
      // The program may have left a mode's cap on its images when it last ran.
      if (entry.caps.download == 0) RemoveLimits(id, kCapDownload);
    }

    // A cap that is shown is enforced, also on images that only a reload has brought in.
    if (entry.caps != Caps{} && (is_new || !capped_images_[id].contains(row.image_path))) {
      CapImage(id, row.image_path, entry.caps);
    }
    if (id == kSystemSoftwareId) row.killable = false;
    entry.rows.push_back(&row);
  }
  std::erase_if(table_, [](const auto& item) { return item.second.rows.empty(); });
}

int YNetSoft::IsGameProcess(const YProcessRow& row) {
  if (row.identity.kind == kKindGame || game_list().IsGame(row.image_path)) return kModeGame;
  const auto found = mode_database().FindRecommendedMode(row.identity.softid);
  if (!found) return kModeNone;
  const std::wstring file_name = ToLower(GetFileNamePart(row.image_path));
  return found->soft.program_files.contains(file_name) ? found->mode : kModeNone;
}

bool YNetSoft::IsProtected(int mode, int program_id) {
  if (mode == kModeGame) {
    const ScopedLock lock{games_lock_};
    if (games_.contains(program_id)) return true;
  }
  const auto recommended = mode_database().GetRecommendedSofts(mode);
  return std::ranges::count(recommended, program_id, &YRecommendedSoft::softid) != 0;
}

std::optional<uint32_t> YNetSoft::AutoLimitFor(int mode, int program_id) {
  const auto limited = mode_database().GetLimitedSofts(mode);
  const auto soft = std::ranges::find(limited, program_id, &YLimitedSoft::softid);
  if (soft == limited.end()) return std::nullopt;
  const uint64_t line_speed = user_store().speed();
  const uint64_t cap = line_speed * static_cast<uint32_t>(soft->limit_percent) / kWholePercent;
  return static_cast<uint32_t>(std::min<uint64_t>(cap, std::numeric_limits<uint32_t>::max()));
}

std::vector<uint32_t> YNetSoft::PidsOf(const std::set<int>& program_ids) {
  std::vector<uint32_t> pids;
  const ScopedLock lock{engine_lock_};
  for (const int id : program_ids) {
    const YSoftEntry* entry = FindEntry(id);
    if (!entry) continue;
    for (const YProcessRow* row : entry->rows) pids.push_back(row->pid);
  }
  return pids;
}

void YNetSoft::Terminate(std::vector<uint32_t> pids) {
  ProcessPathMap running;
  BuildProcessPathMap(running);
  for (const std::wstring& path : PidsToPaths(running, pids)) {
    TerminateProcessesByPath(running, path);
  }
  TerminatePids(std::move(pids));
}

void YNetSoft::Describe(const YSoftEntry& entry, YSoftInfo& info) {
  info.softid = entry.softid;
  info.second_id = 0;
  info.name = entry.name;
  info.state = entry.state;
  info.download_cap = entry.caps.download;
  info.upload_cap = entry.caps.upload;
  info.totals = {};
  info.processes.resize(entry.rows.size());
  auto row = entry.rows.begin();
  for (YProcEntry& process : info.processes) {
    DescribeProcess(**row++, process);
    std::ranges::transform(info.totals, process.counters, info.totals.begin(), std::plus{});
  }
}

YNetSoft::YSoftEntry* YNetSoft::FindEntry(int program_id) {
  const auto found = table_.find(program_id);
  return found == table_.end() ? nullptr : &found->second;
}

YNetSoft::YSoftEntry YNetSoft::NewEntry(const YProcessRow& row) {
  YSoftEntry entry;
  entry.softid = row.identity.softid;
  entry.name = ProgramName(row);
  // A game that only the games database knows has no software id or name of its own. The panel
  // names a program by its softid: under that of the other software it would pass for the group,
  // and ending or capping it would reach every process of the group.
  if (row.local_id != row.identity.softid) {
    entry.softid = row.local_id;
    const YModeSoft* game = mode_database().FindGameByProcess(GetFileNamePart(row.image_path));
    if (game && !game->display_name.empty()) entry.name = game->display_name;
  }
  if (const auto user = user_caps_.find(row.local_id); user != user_caps_.end()) {
    entry.state = kStateUserCapped;
    entry.caps = user->second;
  } else if (const auto cap = AutoLimitFor(mode_, row.local_id)) {
    entry.state = kStateAutoCapped;
    entry.caps.download = *cap;
  } else if (IsProtected(mode_, row.local_id)) {
    entry.state = kStateProtected;
  }
  return entry;
}

void YNetSoft::ApplyMode(int program_id, YSoftEntry& entry) {
  if (const auto cap = AutoLimitFor(mode_, program_id)) {
    entry.state = kStateAutoCapped;
    ApplyLimit(program_id, entry, *cap, kCapDownload);
  } else {
    entry.state = IsProtected(mode_, program_id) ? kStateProtected : kStateNone;
    RemoveLimits(program_id, kCapBoth);
  }
}

void YNetSoft::ApplyLimit(int program_id, YSoftEntry& entry, uint32_t rate, unsigned directions) {
  StoreCap(entry.caps, rate, directions);
  std::set<std::wstring>& images = capped_images_[program_id];
  for (const YProcessRow* row : entry.rows) images.insert(row->image_path);
  for (const std::wstring& image : images) {
    if (directions & kCapDownload) SetDownloadLimit(rate, image);
    if (directions & kCapUpload) SetUploadLimit(rate, image);
  }
}

void YNetSoft::RemoveLimits(int program_id, unsigned directions) {
  if (YSoftEntry* entry = FindEntry(program_id)) StoreCap(entry->caps, 0, directions);
  const auto capped = capped_images_.find(program_id);
  if (capped == capped_images_.end()) return;
  for (const std::wstring& image : capped->second) {
    if (directions & kCapDownload) ClearDownloadLimit(image);
    if (directions & kCapUpload) ClearUploadLimit(image);
  }
  if ((directions & kCapBoth) == kCapBoth) capped->second.clear();
}

YNetSoft::Caps YNetSoft::CapsForNewProcess(const YProcessRow& row) {
  if (const auto user = user_caps_.find(row.local_id); user != user_caps_.end()) {
    return user->second;
  }
  if (const YSoftEntry* entry = FindEntry(row.local_id)) return entry->caps;
  return {.download = AutoLimitFor(mode_, row.identity.softid).value_or(0)};
}

void YNetSoft::CapImage(int program_id, const std::wstring& image_path, Caps caps) {
  if (caps == Caps{}) return;
  capped_images_[program_id].insert(image_path);
  if (caps.download != 0) SetDownloadLimit(caps.download, image_path);
  if (caps.upload != 0) SetUploadLimit(caps.upload, image_path);
}
