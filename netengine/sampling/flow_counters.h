#pragma once

#include <cstdint>

#include "sdk/flow_section.h"

// The monitor may reset a counter to below its base; that must read as 0, not wrap around.
constexpr uint64_t SubtractOrZero(uint64_t a, uint64_t b) { return a > b ? a - b : 0; }

constexpr YFlowCounters CountersAboveBase(const YFlowTotals& totals) {
  YFlowCounters above{};
  for (size_t i = 0; i < above.size(); ++i) {
    above[i] = SubtractOrZero(totals.cur[i], totals.base[i]);
  }
  return above;
}
