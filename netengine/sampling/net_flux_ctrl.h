#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/event.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"
#include "netengine/sampling/cap_reconciler.h"
#include "netengine/sampling/flow_shared_memory.h"
#include "netengine/sampling/flux_observer.h"
#include "netengine/sampling/observer_list.h"

// The sampler. Its worker reads the flow section every period and tells the observers. Whenever a
// wanted cap changes, and otherwise every fifth period, it sends the monitor the caps that differ.
class YNetFluxCtrl final : public YObserverT<INetFluxObserver> {
 public:
  static constexpr DWORD kPeriodMs = 2000;
  static constexpr DWORD kCommandTimeoutMs = 5000;

  explicit YNetFluxCtrl(DWORD period_ms = kPeriodMs, DWORD command_timeout_ms = kCommandTimeoutMs);
  ~YNetFluxCtrl();

  // Starts afresh, wanting no caps and sending none. The answer only tells whether the monitor is
  // there now: the worker runs either way.
  bool Start();
  void EnableCaps();

  // Gives up on a command that the monitor does not answer within a moment.
  void Stop();

  // Any thread may call these; none waits for the monitor.
  void SetDownloadLimit(std::wstring_view image_path, uint32_t bytes_per_second);
  void SetUploadLimit(std::wstring_view image_path, uint32_t bytes_per_second);
  void ClearDownloadLimit(std::wstring_view image_path);
  void ClearUploadLimit(std::wstring_view image_path);
  YFlowTotals last_totals() const;

 private:
  void Want(WantedCaps& caps, std::wstring_view image_path, uint32_t bytes_per_second);
  void Erase(WantedCaps& caps, std::wstring_view image_path);

  void WorkerLoop();
  bool SampleUntilNextPass();  // False when stopped.
  void Sample();
  void ReconcileCaps();
  bool SendCommand(CapCommand command) const;

  const DWORD period_ms_;
  const DWORD command_timeout_ms_;
  YFlowSharedMemory::Token flow_reference_;
  YEvent stop_;
  YEvent wake_;
  std::atomic<bool> caps_enabled_ = false;
  UniqueHandle worker_;

  // Never held together with the observer lock, nor while a command is sent.
  mutable CriticalSection data_lock_;
  ByDirection<WantedCaps> wanted_;
  YFlowTotals last_totals_;

  // The worker's own.
  std::vector<YFlowRecord> records_;
  CapReconciler reconciler_;
};
