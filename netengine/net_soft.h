#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/win/critical_section.h"
#include "netengine/net_exam.h"
#include "netengine/network_engine.h"
#include "netengine/speed_test/net_speed_test.h"

// The real engine: groups the core's processes into programs, and decides their caps from the
// network mode and the user's wishes.
class YNetSoft final : public INetworkEngine, private YNetExam {
 public:
  explicit YNetSoft(const EngineOptions& options = {});
  ~YNetSoft() override;

  bool IsValid() override { return true; }
  bool Start() override;
  bool Stop() override;
  void Release() override { delete this; }
  ISpeedTest* GetSpeedTest() override { return &speed_test_; }
  void SetCallback(ICallback* callback) override;
  bool Refresh() override;
  bool IsRefreshIdle() override { return !IsRefreshRunning(); }
  bool StopRefresh() override;
  bool GetTotals(YCounters& totals) override;
  int GetMode() override { return mode_; }
  int SetMode(int mode) override;
  bool SetLimit(int program_id, uint32_t bytes_per_second, unsigned directions) override;
  bool RemoveLimit(int program_id, unsigned directions) override;
  bool TerminateSofts(const std::set<int>& program_ids) override;
  bool TerminateProcess(uint32_t pid) override { return TerminatePids({pid}); }
  bool TerminateSoft(int program_id) override;
  void SetBackground(bool background) override;
  int Snapshot(std::map<int, YSoftInfo>& programs) override;
  bool GetSoftInfo(int program_id, YSoftInfo& info) override;

 private:
  using Caps = ByDirection<uint32_t>;

  struct YSoftEntry {
    int softid = 0;
    std::wstring name;
    std::vector<const YProcessRow*> rows;  // Into table_rows_.
    ProgramState state = kStateNone;
    Caps caps;
  };

  void Refresh(const YEvent& stop) override;
  void OnProcessChange(uint32_t pid, YProcessRow& row) override;
  void OnProcessAdded(const YProcessRow& row) override;

  void RebuildTable();

  // The mode that favours the process: kModeGame for a game, kModeNone when there is none.
  int IsGameProcess(const YProcessRow& row);
  bool IsProtected(int mode, int program_id);
  std::optional<uint32_t> AutoLimitFor(int mode, int program_id);
  std::vector<uint32_t> PidsOf(const std::set<int>& program_ids);
  void Terminate(std::vector<uint32_t> pids);
  static void Describe(const YSoftEntry& entry, YSoftInfo& info);

  // These need the engine lock.
  YSoftEntry* FindEntry(int program_id);
  YSoftEntry NewEntry(const YProcessRow& row);
  void ApplyMode(int program_id, YSoftEntry& entry);
  void ApplyLimit(int program_id, YSoftEntry& entry, uint32_t rate, unsigned directions);
  void RemoveLimits(int program_id, unsigned directions);
  Caps CapsForNewProcess(const YProcessRow& row);
  void CapImage(int program_id, const std::wstring& image_path, Caps caps);

  std::atomic<int> mode_ = kModeNone;
  ICallback* callback_;     // Never null.
  bool refreshed_ = false;  // Since the last start or switch to the background.

  CriticalSection engine_lock_;  // See YNetExam for the lock order. The maps are by local id.
  std::map<int, YSoftEntry> table_;
  RowsCopy table_rows_;
  std::map<int, Caps> user_caps_;

  // The images that were capped for each program, whether or not they still run: a cap stays with
  // its image, and must be changed and lifted there too.
  std::map<int, std::set<std::wstring>> capped_images_;

  CriticalSection games_lock_;  // Innermost.
  std::set<int> games_;

  YNetSpeedTest speed_test_;
};
