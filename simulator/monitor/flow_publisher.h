#pragma once

#include <span>
#include <string_view>

#include "common/event.h"
#include "sdk/flow_section.h"
#include "simulator/monitor/board.h"
#include "simulator/monitor/shared_memory.h"

namespace sim {

// The record of a live process: its rates, and the caps that are applied to it.
YFlowRecord MakeFlowRecord(uint32_t pid, std::wstring_view image_path, Rates rates,
                           Rates caps = {});

// The writer's side of the flow section. The monitor counts as present while one exists.
class FlowPublisher {
 public:
  // More than a reader accepts, as on a very busy machine.
  static constexpr size_t kCapacity = 256;

  struct Section {
    YFlowHeader header;
    YFlowBlock block;
    YFlowRecord records[kCapacity];
  };

  // Readers may have kept a dead monitor's section, lock and all; this starts it afresh.
  FlowPublisher();

  // Drops the records beyond the capacity.
  void Publish(const YFlowTotals& totals, std::span<const YFlowRecord> records);

  // A reader that does not leave within a second is taken for dead.
  void Lock();
  void Unlock();

  // For writing what Publish would not.
  Section& section() { return *section_; }

 private:
  SharedMemory<Section> section_{kFlowSectionName};
  YEvent presence_;
};

}  // namespace sim
