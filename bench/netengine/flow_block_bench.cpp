#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "netengine/sampling/flow_block.h"
#include "simulator/monitor/flow_publisher.h"

namespace {

std::atomic<bool> counting = false;
std::atomic<size_t> allocations = 0;

std::vector<YFlowRecord> PublishFullSection(sim::FlowPublisher& monitor) {
  std::vector records(kMostFlowRecords, sim::MakeFlowRecord(8, L"c:\\app.exe", {}));
  monitor.Publish({}, records);
  return records;
}

void CopyWithMemcpy(benchmark::State& state) {
  sim::FlowPublisher monitor;
  std::vector<YFlowRecord> records = PublishFullSection(monitor);
  for (auto _ : state) {
    std::memcpy(records.data(), monitor.section().records, std::span{records}.size_bytes());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyWithMemcpy);

// Taking and leaving the lock are counted too.
void CopyUnderLock(benchmark::State& state) {
  sim::FlowPublisher monitor;
  std::vector<YFlowRecord> records = PublishFullSection(monitor);
  const auto section = std::as_writable_bytes(std::span{&monitor.section(), 1});
  YFlowTotals totals;
  allocations = 0;
  for (auto _ : state) {
    counting = true;
    const bool copied = CopyFlowBlock(section, totals, records) == kMostFlowRecords;
    counting = false;
    if (!copied) state.SkipWithError("the read failed");
  }
  state.counters["allocations"] = {static_cast<double>(allocations),
                                   benchmark::Counter::kAvgIterations};
}
BENCHMARK(CopyUnderLock);

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
  if (counting) ++allocations;
  if (void* block = std::malloc(size)) return block;
  throw std::bad_alloc{};
}

[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { std::free(block); }
