#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "netengine/network_engine.h"

// The two groups are the only rows that list their processes.
constexpr bool IsSpecialGroupId(int id) {
  return id == kOtherSoftwareId || id == kSystemSoftwareId;
}

// The programs that the page lists, as of the last refresh, each named by its softid.
class YNetSoftListModel {
 public:
  // Not owned; may be null.
  void set_engine(INetworkEngine* engine);

  // Takes a new snapshot and answers the number of programs. Protected programs come first and the
  // groups last, each kind by falling traffic. A group lists the processes that may be ended first.
  int Rebuild();

  // Whether the engine listed all that runs at the last Rebuild: not while its first refresh runs,
  // nor while the programs that were running then are still to come.
  bool complete() const { return complete_; }

  std::span<const std::reference_wrapper<YSoftInfo>> programs() const { return programs_; }

  // Null when the program is not listed. Valid until the next Rebuild.
  YSoftInfo* Find(int softid);

  // Both copy what is listed, and answer whether that includes any process.
  bool CopyProgram(int softid, YSoftInfo& program);
  bool CopyProcesses(int softid, std::vector<YProcEntry>& processes);

  // Also takes the process's traffic off the program's totals. False when it is not listed.
  bool RemoveProcess(int softid, uint32_t pid);

  static bool AllKillable(const YSoftInfo& program);

  // Only the group named last is remembered. Other ids are ignored.
  void SetUnfolded(int softid, bool unfolded);
  bool IsUnfolded(int softid) const { return unfolded_ && softid == unfolded_id_; }

 private:
  bool unfolded_ = false;
  int unfolded_id_ = 0;
  INetworkEngine* engine_ = nullptr;
  bool engine_changed_ = false;
  bool complete_ = false;
  std::map<int, YSoftInfo> snapshot_;  // Kept, so that each second reuses the last one's memory.
  std::vector<std::reference_wrapper<YSoftInfo>> programs_;  // The snapshot in list order.
};
