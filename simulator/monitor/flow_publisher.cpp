#include "simulator/monitor/flow_publisher.h"

#include <algorithm>

namespace sim {
namespace {

constexpr DWORD kReaderPatienceMs = 1000;
constexpr LONG kHeldByWriter = -1;

static_assert(offsetof(FlowPublisher::Section, records) ==
              offsetof(FlowPublisher::Section, block) + sizeof(YFlowBlock));

bool TryEnterAsWriter(YFlowLock& lock) {
  if (InterlockedCompareExchange(&lock.guard, 1, 0) != 0) return false;
  const bool entered = InterlockedCompareExchange(&lock.readers, kHeldByWriter, 0) == 0;
  InterlockedExchange(&lock.guard, 0);
  return entered;
}

}  // namespace

YFlowRecord MakeFlowRecord(uint32_t pid, std::wstring_view image_path, Rates rates, Rates caps) {
  YFlowRecord record;
  record.pid = pid;
  image_path.copy(record.image_path, MAX_PATH);
  record.counters.cur[kFlowReceived] = rates.download;
  record.counters.cur[kFlowSent] = rates.upload;
  record.counters.cur[kFlowActivity] = 1;
  record.download_cap = caps.download;
  record.upload_cap = caps.upload;
  return record;
}

FlowPublisher::FlowPublisher() {
  section_->block = {};
  section_->header.block_offset = offsetof(Section, block);
  presence_.CreateNamed(nullptr, kFlowPresenceEventName, /*manual_reset=*/true);
}

void FlowPublisher::Publish(const YFlowTotals& totals, std::span<const YFlowRecord> records) {
  const auto count = static_cast<uint32_t>(std::min(records.size(), kCapacity));
  Lock();
  section_->header.block_offset = offsetof(Section, block);
  section_->block.totals = totals;
  section_->block.count_a = section_->block.count_b = count;
  std::ranges::copy(records.first(count), section_->records);
  Unlock();
}

void FlowPublisher::Lock() {
  YFlowLock& lock = section_->block.lock;
  InterlockedExchange(&lock.writer_waiting, 1);
  const DWORD start = GetTickCount();
  while (!TryEnterAsWriter(lock)) {
    if (GetTickCount() - start >= kReaderPatienceMs) {
      InterlockedExchange(&lock.readers, 0);
      InterlockedExchange(&lock.guard, 0);
    }
    Sleep(1);
  }
  InterlockedExchange(&lock.writer_waiting, 0);
}

void FlowPublisher::Unlock() { InterlockedExchange(&section_->block.lock.readers, 0); }

}  // namespace sim
