#pragma once

#include <cstdint>
#include <map>

#include "common/win/critical_section.h"
#include "netengine/processes/process_row.h"
#include "netengine/sampling/flux_observer.h"

// The traffic of every process that the latest sample lists. Any thread may ask.
class YProcNetInfo final : public INetFluxObserver {
 public:
  void OnFlux(std::span<const YFlowRecord> records) override;

  // False, with `record` untouched, when the process is not listed.
  bool GetRecord(uint32_t pid, YProcNetRecord& record) const;

 private:
  mutable CriticalSection lock_;  // Innermost.
  std::map<uint32_t, YProcNetRecord> records_;
};
