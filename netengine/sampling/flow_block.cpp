#include "netengine/sampling/flow_block.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "common/scope_exit.h"

namespace {

constexpr DWORD kRetryPauseMs = 1;

// Another process may change the word at any time, so it is read exactly once.
template <typename Word>
Word ReadShared(Word& word) {
  return std::atomic_ref{word}.load();
}

template <typename Attempt>
bool RetryFor(DWORD timeout_ms, Attempt attempt) {
  const DWORD start = GetTickCount();
  while (!attempt()) {
    if (GetTickCount() - start >= timeout_ms) return false;
    Sleep(kRetryPauseMs);
  }
  return true;
}

bool TryTakeGuard(YFlowLock& lock) { return InterlockedCompareExchange(&lock.guard, 1, 0) == 0; }
void DropGuard(YFlowLock& lock) { InterlockedExchange(&lock.guard, 0); }

bool TryEnterAsReader(YFlowLock& lock) {
  if (ReadShared(lock.writer_waiting) != 0 || !TryTakeGuard(lock)) return false;
  const bool writer_is_out = ReadShared(lock.readers) >= 0;
  if (writer_is_out) InterlockedIncrement(&lock.readers);
  DropGuard(lock);
  return writer_is_out;
}

// Leaves even without the guard, or the writer would wait for us for ever. A restarted monitor may
// have reset the count meanwhile, and a negative one would shut everybody out.
void LeaveAsReader(YFlowLock& lock, DWORD timeout_ms) {
  const bool guarded = RetryFor(timeout_ms, [&] { return TryTakeGuard(lock); });
  if (const LONG readers = ReadShared(lock.readers); readers > 0) {
    InterlockedCompareExchange(&lock.readers, readers - 1, readers);
  }
  if (guarded) DropGuard(lock);
}

// The section from its block on; empty when the header points where no block can be.
std::span<std::byte> FindBlock(std::span<std::byte> section) {
  if (section.size() < sizeof(YFlowHeader) + sizeof(YFlowBlock)) return {};
  const size_t offset = ReadShared(reinterpret_cast<YFlowHeader*>(section.data())->block_offset);
  const bool sound = offset >= sizeof(YFlowHeader) && offset % alignof(YFlowBlock) == 0 &&
                     offset <= section.size() - sizeof(YFlowBlock);
  return sound ? section.subspan(offset) : std::span<std::byte>{};
}

}  // namespace

std::optional<size_t> CopyFlowBlock(std::span<std::byte> section, YFlowTotals& totals,
                                    std::span<YFlowRecord> records, DWORD lock_timeout_ms) {
  const std::span<std::byte> from_block = FindBlock(section);
  if (from_block.empty()) return std::nullopt;
  YFlowBlock& block = *reinterpret_cast<YFlowBlock*>(from_block.data());
  const std::span<const std::byte> record_bytes = from_block.subspan(sizeof(YFlowBlock));

  if (!RetryFor(lock_timeout_ms, [&] { return TryEnterAsReader(block.lock); })) return std::nullopt;
  const ScopeExit leave{[&] { LeaveAsReader(block.lock, lock_timeout_ms); }};

  // A block that runs past the section is garbage, its totals included: a speed test would save
  // them as the line's speed.
  const size_t count = std::min(ReadShared(block.count_a), ReadShared(block.count_b));
  if (count > record_bytes.size() / sizeof(YFlowRecord)) return std::nullopt;

  std::memcpy(&totals, &from_block[offsetof(YFlowBlock, totals)], sizeof(totals));
  if (records.empty()) return 0;
  if (count > records.size()) return std::nullopt;
  std::memcpy(records.data(), record_bytes.data(), count * sizeof(YFlowRecord));
  return count;
}
