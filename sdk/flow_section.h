#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The shared memory in which the network monitor publishes its traffic counters.

inline constexpr wchar_t kFlowSectionName[] = L"Global\\A7B1CAE3-3722-4357-894E-FAAEC406F7D9";

// Exists for as long as the monitor publishes.
inline constexpr wchar_t kFlowPresenceEventName[] =
    L"Global\\A7B1CAE3-3722-4357-894E-FAAEC406F7D9_enable_event";

// A mapping of one FlowView, made by the readers: the view that the latest of them applied.
inline constexpr wchar_t kFlowViewTypeName[] = L"{0D0E6E32-68D7-4072-9B4F-F73CF34B78F2}_flow";

enum FlowView : uint32_t {
  kEngineView = 1,
  kSpeedTestView = 6,
};

inline constexpr size_t kMostFlowRecords = 200;

using YFlowCounters = std::array<uint64_t, 4>;
inline constexpr size_t kFlowReceived = 0;
inline constexpr size_t kFlowSent = 1;
inline constexpr size_t kFlowActivity = 2;  // A record is live while this is above its base.

struct YFlowTotals {
  YFlowCounters cur{};
  YFlowCounters base{};
  YFlowCounters extra{};

  bool operator==(const YFlowTotals&) const = default;
};
static_assert(offsetof(YFlowTotals, base) == 32 && offsetof(YFlowTotals, extra) == 64);
static_assert(sizeof(YFlowTotals) == 96);

struct YFlowRecord {
  uint32_t unused_0 = 0;
  wchar_t image_path[MAX_PATH] = {};
  uint32_t pid = 0;
  std::byte unused_528[16] = {};
  YFlowTotals counters;
  uint32_t unused_640 = 0;
  uint32_t upload_cap = 0;  // What the monitor applies now, in bytes per second; 0 is none.
  uint32_t download_cap = 0;
  std::byte unused_652[28] = {};
};
static_assert(offsetof(YFlowRecord, image_path) == 4 && offsetof(YFlowRecord, pid) == 524);
static_assert(offsetof(YFlowRecord, counters) == 544 && offsetof(YFlowRecord, upload_cap) == 644);
static_assert(offsetof(YFlowRecord, download_cap) == 648 && sizeof(YFlowRecord) == 680);

// A path that fills its field has no terminator.
inline std::wstring_view ImagePathOf(const YFlowRecord& record) {
  const std::wstring_view field{record.image_path, MAX_PATH};
  return field.substr(0, field.find(L'\0'));
}

// The start of the section.
struct YFlowHeader {
  std::byte unused[12];
  uint32_t block_offset;
};
static_assert(offsetof(YFlowHeader, block_offset) == 12 && sizeof(YFlowHeader) == 16);

// A readers-writer lock in which readers give way to a waiting writer.
struct YFlowLock {
  LONG guard;    // 1 while someone changes `readers`; taken by compare-exchange.
  LONG readers;  // Negative while the writer holds the block.
  LONG writer_waiting;
};
static_assert(offsetof(YFlowLock, readers) == 4 && offsetof(YFlowLock, writer_waiting) == 8);

// Lies at the header's offset. The records follow it directly, as many as the smaller count says.
#pragma pack(push, 4)  // The offset need not suit the 64-bit counters.
struct YFlowBlock {
  uint32_t unused_0;
  YFlowLock lock;
  std::byte unused_16[16];
  YFlowTotals totals;
  uint32_t count_a;
  uint32_t count_b;
  std::byte unused_136[400];
};
#pragma pack(pop)
static_assert(offsetof(YFlowBlock, lock) == 4 && sizeof(YFlowLock) == 12);
static_assert(offsetof(YFlowBlock, totals) == 32 && offsetof(YFlowBlock, count_a) == 128);
static_assert(offsetof(YFlowBlock, count_b) == 132 && sizeof(YFlowBlock) == 536);
