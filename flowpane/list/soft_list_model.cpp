#include "flowpane/list/soft_list_model.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace {

uint64_t Traffic(const YCounters& counters) {
  return counters[kDownloadCounter] + counters[kUploadCounter];
}

auto ProgramRank(const YSoftInfo& program) {
  return std::tuple{program.state == kStateProtected, !IsSpecialGroupId(program.softid),
                    Traffic(program.totals)};
}

auto ProcessRank(const YProcEntry& process) {
  return std::tuple{process.killable, Traffic(process.counters)};
}

}  // namespace

void YNetSoftListModel::set_engine(INetworkEngine* engine) {
  engine_ = engine;
  engine_changed_ = true;
}

int YNetSoftListModel::Rebuild() {
  programs_.clear();
  // The placeholder engine would leave the last engine's programs in the snapshot.
  if (std::exchange(engine_changed_, false)) snapshot_.clear();
  complete_ = false;
  if (!engine_) return 0;
  complete_ = engine_->Refresh();
  engine_->Snapshot(snapshot_);

  for (auto& [key, program] : snapshot_) {
    if (IsSpecialGroupId(program.softid)) {
      std::ranges::stable_sort(program.processes, std::greater{}, ProcessRank);
    }
    programs_.emplace_back(program);
  }
  // Stable, so that idle rows keep their places from one second to the next.
  std::ranges::stable_sort(programs_, std::greater{}, ProgramRank);
  return static_cast<int>(programs_.size());
}

YSoftInfo* YNetSoftListModel::Find(int softid) {
  const auto found = std::ranges::find(programs_, softid, &YSoftInfo::softid);
  return found == programs_.end() ? nullptr : &found->get();
}

bool YNetSoftListModel::CopyProgram(int softid, YSoftInfo& program) {
  const YSoftInfo* listed = Find(softid);
  if (listed) program = *listed;
  return listed && !listed->processes.empty();
}

bool YNetSoftListModel::CopyProcesses(int softid, std::vector<YProcEntry>& processes) {
  if (const YSoftInfo* listed = Find(softid)) processes = listed->processes;
  return !processes.empty();
}

bool YNetSoftListModel::RemoveProcess(int softid, uint32_t pid) {
  YSoftInfo* program = Find(softid);
  if (!program) return false;
  const auto process = std::ranges::find(program->processes, pid, &YProcEntry::pid);
  if (process == program->processes.end()) return false;

  // The totals of a capped program may be less than one process's share.
  for (const size_t counter : {kDownloadCounter, kUploadCounter}) {
    program->totals[counter] -= std::min(program->totals[counter], process->counters[counter]);
  }
  program->processes.erase(process);
  return true;
}

bool YNetSoftListModel::AllKillable(const YSoftInfo& program) {
  return std::ranges::all_of(program.processes, &YProcEntry::killable);
}

void YNetSoftListModel::SetUnfolded(int softid, bool unfolded) {
  if (!IsSpecialGroupId(softid)) return;
  // The page folds one group just after it has unfolded the other, which must stay unfolded.
  if (!unfolded && softid != unfolded_id_) return;
  unfolded_ = unfolded;
  unfolded_id_ = softid;
}
