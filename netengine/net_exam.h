#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/event.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"
#include "netengine/identification/net_process.h"
#include "netengine/modes/game_list.h"
#include "netengine/modes/mode_database.h"
#include "netengine/network/net_user_store.h"
#include "netengine/processes/process_list.h"
#include "netengine/processes/process_observer.h"
#include "netengine/processes/process_row.h"
#include "netengine/sampling/net_flux_ctrl.h"
#include "netengine/sampling/proc_net_info.h"

struct EngineOptions {
  DWORD sample_period_ms = YNetFluxCtrl::kPeriodMs;
  DWORD command_timeout_ms = YNetFluxCtrl::kCommandTimeoutMs;
  ProcessListEntry process_list = nullptr;  // Null stands for the suite's library.
};

// The core of the engine: a row for every running process, and the companions that feed the rows
// and carry the caps. One thread drives it; the rows and the caps may be reached from any.
//
// Lock order in the whole engine:
//   refresh lock -> engine lock (YNetSoft) -> data lock -> the companions' own locks
class YNetExam : public YProcessObserver, public IProcessChangeNotify {
 public:
  explicit YNetExam(const EngineOptions& options = {});

  // Stops the core. A class that overrides its operations must do so in its own destructor.
  ~YNetExam() override;

  // Starting a running core does nothing, and neither does stopping one that is not running.
  bool Start();

  // Every thread has ended, and the network data is saved, when this returns.
  bool Stop();

  // Has the rows reloaded on the refresh thread, unless it is at work already. False when stopped.
  bool RefreshAsync();
  bool IsRefreshRunning() const;
  void StopRefresh();

  // A reload that the library did not answer in time, or that it was too held up to be asked, is
  // owed: once no call that was given up is inside the library, this has the rows reloaded, once.
  // Cheap enough for every tick, and it starts nothing while the library is held up. Answers
  // whether the reload is still owed, as it is until it has loaded.
  bool RefreshIfOwed();

  struct RowsCopy {
    std::vector<YProcessRow> rows;
    uint64_t version = 0;
  };

  // The rows, each marked with its latest traffic and whether it may be ended. A copy that is
  // passed again is only marked anew, unless a process has come or gone.
  void CopyRows(RowsCopy& copy) const;

  // A rate of 0 clears the cap and, unlike the Clear operations, also its saved copy.
  void SetDownloadLimit(uint32_t bytes_per_second, const std::wstring& image_path);
  void SetUploadLimit(uint32_t bytes_per_second, const std::wstring& image_path);
  void ClearDownloadLimit(const std::wstring& image_path);
  void ClearUploadLimit(const std::wstring& image_path);

  // Ends the processes on a thread of their own, never overlapping a reload or another batch.
  bool TerminatePids(std::vector<uint32_t> pids);

  // Adds the row, in place of any that the process has.
  void OnProcessChange(uint32_t pid, YProcessRow& row) override;
  void OnProcessExit(uint32_t pid, const std::wstring& image_path) override;

 protected:
  // The work of the refresh thread. `stop` cuts its wait for the connectivity probe short.
  virtual void Refresh(const YEvent& stop);

  // Called for every row of a reload, before it joins the rows.
  virtual void OnProcessAdded(const YProcessRow& /*row*/) {}

  const YNetFluxCtrl& sampler() const { return sampler_; }
  const YNetModeDatabase& mode_database() const { return mode_database_; }
  YNetUserStore& user_store() { return user_store_; }
  YGameList& game_list() { return game_list_; }

 private:
  // One direction of the caps: the images that this core has capped, and where a change goes.
  struct CapRoute {
    void (YNetFluxCtrl::*set)(std::wstring_view, uint32_t);
    void (YNetFluxCtrl::*clear)(std::wstring_view);
    void (YNetUserStore::*save)(std::wstring_view, uint32_t);
    void (YNetUserStore::*erase_saved)(std::wstring_view);
    std::set<std::wstring> capped_paths = {};  // In lower case.
  };

  void SetCap(CapRoute& route, uint32_t bytes_per_second, const std::wstring& image_path);
  void ClearCap(CapRoute& route, const std::wstring& image_path);

  void LoadRows();
  void ReplaceRows(std::vector<YProcessRow> loaded);
  void MarkRows(std::vector<YProcessRow>& rows) const;
  void RefreshThread() { Refresh(refresh_stop_); }
  void KillThread(const std::vector<uint32_t>& pids);

  YNetModeDatabase mode_database_;
  YNetUserStore user_store_;
  YGameList game_list_;
  YProcNetInfo traffic_;
  YNetFluxCtrl sampler_;
  YNetProcess identification_;

  bool started_ = false;
  YEvent refresh_stop_;
  YEvent stopping_;  // From the start of Stop to the next Start: cuts the library's calls short.
  UniqueHandle refresh_thread_;
  std::vector<UniqueHandle> kill_threads_;

  CriticalSection refresh_lock_;  // Held for a whole reload and for a whole kill batch.
  YProcessList process_list_;

  mutable CriticalSection data_lock_;
  std::vector<YProcessRow> rows_;
  uint64_t rows_version_ = 0;                                // Rises with every change to the rows.
  std::optional<std::set<uint32_t>> changed_during_reload_;  // Present while one runs.
  // The last reload had no answer from a library that was slow or held up: it is made again once
  // the library is no longer held up.
  bool reload_owed_ = false;
  ByDirection<CapRoute> caps_;
};
