#include "netengine/net_exam.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/scope_exit.h"
#include "common/text.h"
#include "common/thread.h"
#include "netengine/driver_check.h"
#include "netengine/network/net_check.h"
#include "netengine/processes/process_rules.h"
#include "netengine/processes/process_terminator.h"

namespace {

auto FindRow(std::vector<YProcessRow>& rows, uint32_t pid) {
  return std::ranges::find(rows, pid, &YProcessRow::pid);
}

}  // namespace

YNetExam::YNetExam(const EngineOptions& options)
    : sampler_(options.sample_period_ms, options.command_timeout_ms),
      process_list_(options.process_list),
      caps_{.download = {&YNetFluxCtrl::SetDownloadLimit, &YNetFluxCtrl::ClearDownloadLimit,
                         &YNetUserStore::SetDownloadLimit, &YNetUserStore::EraseDownloadLimit},
            .upload = {&YNetFluxCtrl::SetUploadLimit, &YNetFluxCtrl::ClearUploadLimit,
                       &YNetUserStore::SetUploadLimit, &YNetUserStore::EraseUploadLimit}} {
  refresh_stop_.Create(/*manual_reset=*/true);
  stopping_.Create(/*manual_reset=*/true);
}

YNetExam::~YNetExam() { Stop(); }

bool YNetExam::Start() {
  if (started_) return true;
  mode_database_.Load();
  user_store_.Load();

  // From here on there are threads for Stop to end, even if a step runs out of memory.
  started_ = true;
  stopping_.Reset();
  sampler_.AddObserver(&traffic_);
  sampler_.Start();
  sampler_.EnableCaps();
  identification_.Start(this);
  process_list_.Open();
  CheckMonitorDriver();
  YNetCheck::Instance().Start();
  Subscribe();
  // Both subscriptions wait on the observers' one worker, the identification's first, so one bound
  // covers both.
  const Deadline subscribed{kSubscribeMs};
  identification_.AwaitSubscription(subscribed);
  AwaitSubscription(subscribed);
  return true;
}

bool YNetExam::Stop() {
  if (!std::exchange(started_, false)) return true;
  stopping_.Set();
  Unsubscribe();
  identification_.Unsubscribe();
  StopRefresh();
  for (UniqueHandle& thread : kill_threads_) JoinThread(thread);
  kill_threads_.clear();
  sampler_.RemoveObserver(&traffic_);
  // Each library that the core calls has its own worker, and all have been told by now, so one
  // bound covers them all.
  const Deadline libraries;
  identification_.Stop(libraries);
  process_list_.Close(libraries);
  FinishLibraryCalls(libraries);
  CatchAll([this] { user_store_.Save(); });
  sampler_.Stop();
  YNetCheck::Instance().Stop();
  return true;
}

bool YNetExam::RefreshAsync() {
  if (!started_) return false;
  if (!IsRefreshRunning()) {
    refresh_stop_.Reset();
    refresh_thread_ = StartMemberThread(this, &YNetExam::RefreshThread);
  }
  return true;
}

bool YNetExam::IsRefreshRunning() const { return IsThreadRunning(refresh_thread_); }

bool YNetExam::RefreshIfOwed() {
  bool owed = false;
  {
    const ScopedLock lock{data_lock_};
    owed = reload_owed_;
  }
  if (owed && !YProcessList::IsHeldUp() && !IsRefreshRunning()) RefreshAsync();
  return owed;
}

void YNetExam::StopRefresh() {
  refresh_stop_.Set();
  JoinThread(refresh_thread_);
}

void YNetExam::CopyRows(RowsCopy& copy) const {
  {
    const ScopedLock lock{data_lock_};
    if (copy.version != rows_version_) copy = {rows_, rows_version_};
  }
  MarkRows(copy.rows);
}

void YNetExam::SetDownloadLimit(uint32_t bytes_per_second, const std::wstring& image_path) {
  SetCap(caps_.download, bytes_per_second, image_path);
}

void YNetExam::SetUploadLimit(uint32_t bytes_per_second, const std::wstring& image_path) {
  SetCap(caps_.upload, bytes_per_second, image_path);
}

void YNetExam::ClearDownloadLimit(const std::wstring& image_path) {
  ClearCap(caps_.download, image_path);
}

void YNetExam::ClearUploadLimit(const std::wstring& image_path) {
  ClearCap(caps_.upload, image_path);
}

bool YNetExam::TerminatePids(std::vector<uint32_t> pids) {
  if (!started_) return true;
  std::erase_if(kill_threads_, [](const UniqueHandle& thread) { return !IsThreadRunning(thread); });
  // The place comes first, so that no thread runs without being joined later.
  UniqueHandle& thread = kill_threads_.emplace_back();
  thread = StartMemberThread(this, &YNetExam::KillThread, std::move(pids));
  return true;
}

void YNetExam::OnProcessChange(uint32_t pid, YProcessRow& row) {
  const ScopedLock lock{data_lock_};
  // A short-lived process ends before it is identified, and no later event would drop its row.
  if (HasProcessEnded(pid)) return;
  if (changed_during_reload_) changed_during_reload_->insert(pid);
  ++rows_version_;
  const auto existing = FindRow(rows_, pid);
  YProcessRow& added = existing == rows_.end() ? rows_.emplace_back(row) : (*existing = row);
  added.pid = pid;
}

void YNetExam::OnProcessExit(uint32_t pid, const std::wstring& /*image_path*/) {
  const ScopedLock lock{data_lock_};
  if (const auto row = FindRow(rows_, pid); row != rows_.end()) rows_.erase(row);
  ++rows_version_;
  if (changed_during_reload_) changed_during_reload_->insert(pid);
}

void YNetExam::Refresh(const YEvent& stop) {
  const ScopedLock lock{refresh_lock_};
  process_list_.Prepare();
  YNetCheck::Instance().WaitResult(&stop);
  LoadRows();
}

void YNetExam::SetCap(CapRoute& route, uint32_t bytes_per_second, const std::wstring& image_path) {
  const ScopedLock lock{data_lock_};
  if (bytes_per_second == 0) {
    route.capped_paths.erase(ToLower(image_path));
    (sampler_.*route.clear)(image_path);
    (user_store_.*route.erase_saved)(image_path);
    return;
  }
  route.capped_paths.insert(ToLower(image_path));
  (sampler_.*route.set)(image_path, bytes_per_second);
  (user_store_.*route.save)(image_path, bytes_per_second);
}

void YNetExam::ClearCap(CapRoute& route, const std::wstring& image_path) {
  const ScopedLock lock{data_lock_};
  if (route.capped_paths.erase(ToLower(image_path)) != 0) (sampler_.*route.clear)(image_path);
}

// The library is slow, so the data lock is not held while it works.
void YNetExam::LoadRows() {
  const auto track_changes = [this](std::optional<std::set<uint32_t>> changes) {
    const ScopedLock lock{data_lock_};
    changed_during_reload_ = std::move(changes);
  };
  track_changes(std::set<uint32_t>{});
  const ScopeExit stop_tracking{[&] { track_changes(std::nullopt); }};

  std::optional<std::vector<YProcessRow>> loaded = process_list_.Enumerate(stopping_);
  {
    // A library that answers late has the rows of its time: they are asked for again then.
    const ScopedLock lock{data_lock_};
    reload_owed_ = !loaded && process_list_.unanswered();
  }
  if (!loaded) return;
  for (YProcessRow& row : *loaded) {
    AssignProgramIds(row, mode_database_);
    OnProcessAdded(row);
  }
  if (FindRow(*loaded, kSystemPid) == loaded->end()) loaded->push_back(MakeSystemRow());
  ReplaceRows(std::move(*loaded));
}

// What the process events said meanwhile is newer than the list.
void YNetExam::ReplaceRows(std::vector<YProcessRow> loaded) {
  const ScopedLock lock{data_lock_};
  const auto changed = [this](const YProcessRow& row) {
    return changed_during_reload_->contains(row.pid);
  };
  std::erase_if(loaded, changed);
  std::ranges::copy_if(rows_, std::back_inserter(loaded), changed);
  rows_.swap(loaded);
  ++rows_version_;
}

void YNetExam::MarkRows(std::vector<YProcessRow>& rows) const {
  const uint32_t host_pid = GetCurrentProcessId();
  for (YProcessRow& row : rows) {
    const bool had_traffic = row.has_traffic;
    row.has_traffic = traffic_.GetRecord(row.pid, row.traffic);
    if (had_traffic && !row.has_traffic) row.traffic = {};
    row.killable = IsKillable(row, host_pid);
    row.marked = true;
  }
}

void YNetExam::KillThread(const std::vector<uint32_t>& pids) {
  const ScopedLock lock{refresh_lock_};
  process_list_.Kill(pids, stopping_);
}
