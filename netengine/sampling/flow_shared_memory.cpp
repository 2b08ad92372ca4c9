#include "netengine/sampling/flow_shared_memory.h"

#include <atomic>
#include <cstdio>
#include <optional>
#include <span>
#include <utility>

#include "common/win/handles.h"
#include "netengine/sampling/flow_block.h"
#include "netengine/sampling/flow_counters.h"

namespace {

bool ReportFailure(const char* function) {
  std::printf("%s failed: %d\n", function, static_cast<int>(GetLastError()));
  return false;
}

bool MapWhole(const UniqueHandle& mapping, UniqueView& view) {
  view.reset(MapViewOfFile(mapping.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
  return view || ReportFailure("MapViewOfFile");
}

std::span<std::byte> BytesOf(const UniqueView& view) {
  MEMORY_BASIC_INFORMATION region{};
  if (!VirtualQuery(view.get(), &region, sizeof(region)) || region.State != MEM_COMMIT) return {};
  return {static_cast<std::byte*>(view.get()), region.RegionSize};
}

void ApplyView(FlowView view, YFlowTotals& totals) {
  if (view == kEngineView) {
    totals.cur = CountersAboveBase(totals);
    return;
  }
  for (const size_t i : {kFlowReceived, kFlowSent}) {
    totals.cur[i] = SubtractOrZero(SubtractOrZero(totals.cur[i], totals.base[i]), totals.extra[i]);
  }
}

void ApplyView(FlowView view, std::vector<YFlowRecord>& records) {
  if (view == kEngineView) {
    std::erase_if(records, [](const YFlowRecord& record) {
      return record.counters.cur[kFlowActivity] <= record.counters.base[kFlowActivity];
    });
  }
  for (YFlowRecord& record : records) ApplyView(view, record.counters);
}

}  // namespace

struct YFlowSharedMemory::Mappings {
  bool Open() {
    section_mapping.reset(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kFlowSectionName));
    if (!section_mapping) return ReportFailure("OpenFileMapping");
    if (!MapWhole(section_mapping, section_view)) return false;
    type_mapping.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          sizeof(FlowView), kFlowViewTypeName));
    if (!type_mapping) return ReportFailure("CreateFileMapping");
    return MapWhole(type_mapping, type_view);
  }

  UniqueHandle section_mapping;
  UniqueView section_view;
  UniqueHandle type_mapping;
  UniqueView type_view;
};

YFlowSharedMemory& YFlowSharedMemory::Instance() {
  static YFlowSharedMemory instance;
  return instance;
}

bool YFlowSharedMemory::IsServicePresent() {
  return static_cast<bool>(
      UniqueHandle{OpenEventW(EVENT_ALL_ACCESS, FALSE, kFlowPresenceEventName)});
}

HRESULT YFlowSharedMemory::Open() {
  const ScopedLock lock{lock_};
  if (mappings_) return S_OK;
  auto mappings = std::make_shared<Mappings>();
  if (!mappings->Open()) return E_FAIL;
  mappings_ = std::move(mappings);
  return S_OK;
}

HRESULT YFlowSharedMemory::OpenIfPresent() { return IsServicePresent() ? Open() : E_FAIL; }

void YFlowSharedMemory::Close() {
  const ScopedLock lock{lock_};
  mappings_.reset();
}

bool YFlowSharedMemory::IsOpen() {
  const ScopedLock lock{lock_};
  return mappings_ != nullptr;
}

void YFlowSharedMemory::AddRef(Token& token) {
  const ScopedLock lock{lock_};
  if (!std::exchange(token.held, true)) ++references_;
}

void YFlowSharedMemory::Release(Token& token) {
  const ScopedLock lock{lock_};
  if (std::exchange(token.held, false) && --references_ == 0 && !IsServicePresent()) Close();
}

void YFlowSharedMemory::ReleaseIfHeld(Token& token) {
  if (token.held) Release(token);
}

bool YFlowSharedMemory::ReadView(FlowView view, YFlowTotals& totals,
                                 std::vector<YFlowRecord>* records) {
  std::span<YFlowRecord> buffer;
  if (records) {
    records->resize(kMostFlowRecords);
    buffer = *records;
  }

  std::optional<size_t> count;
  if (const auto mappings = CurrentMappings()) {
    std::atomic_ref{*static_cast<uint32_t*>(mappings->type_view.get())}.store(view);
    count = CopyFlowBlock(BytesOf(mappings->section_view), totals, buffer);
  }

  if (!count) totals = {};
  ApplyView(view, totals);
  if (records) {
    records->resize(count.value_or(0));
    ApplyView(view, *records);
  }
  return count.has_value();
}

std::shared_ptr<const YFlowSharedMemory::Mappings> YFlowSharedMemory::CurrentMappings() {
  const ScopedLock lock{lock_};
  // Our own handle would keep a dead monitor's last figures on show.
  if (FAILED(OpenIfPresent())) Close();
  return mappings_;
}
