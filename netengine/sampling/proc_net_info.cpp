#include "netengine/sampling/proc_net_info.h"

#include "common/text.h"

void YProcNetInfo::OnFlux(std::span<const YFlowRecord> records) {
  std::map<uint32_t, YProcNetRecord> latest;
  for (const YFlowRecord& record : records) {
    latest[record.pid] = {record.pid, ToLower(ImagePathOf(record)), record.counters};
  }
  const ScopedLock lock{lock_};
  records_.swap(latest);
}

bool YProcNetInfo::GetRecord(uint32_t pid, YProcNetRecord& record) const {
  const ScopedLock lock{lock_};
  const auto found = records_.find(pid);
  if (found == records_.end()) return false;
  record = found->second;
  return true;
}
