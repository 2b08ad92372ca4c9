#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>

#include "sdk/cap_command.h"

// The download and the upload twin of something.
template <typename T>
struct ByDirection {
  T download{};
  T upload{};

  bool operator==(const ByDirection&) const = default;
};

// What the engine wants in one direction. Paths are in lower case, caps in bytes per second.
struct WantedCaps {
  std::map<std::wstring, uint32_t> by_path;
  std::set<std::wstring> erased;  // Taken out of `by_path` since the last pass.
};

// One process as the monitor last reported it.
struct YFlowRow {
  uint32_t pid = 0;
  std::wstring path;  // In lower case.
  ByDirection<uint32_t> applied = {};
};

// Works out the commands that bring the monitor's caps, which are per process, in line with the
// engine's, which are per image.
class CapReconciler {
 public:
  // True when the monitor has acknowledged the command.
  using Sender = std::function<bool(const CapCommand&)>;

  explicit CapReconciler(Sender send);

  // One pass; the rows are updated to what was sent. What fails is tried again by the next pass.
  // Caps that the engine never wanted are lifted only with `lift_foreign_caps`, and then for one
  // process of each image in a pass.
  void Reconcile(std::span<YFlowRow> rows, const ByDirection<WantedCaps>& wanted,
                 bool lift_foreign_caps);

 private:
  // The images whose cap the engine has erased, each with the processes freed of it so far. An
  // entry stays, because a process that is idle now shows up with its cap only later.
  using Withdrawn = std::map<std::wstring, std::set<uint32_t>>;

  struct Direction;

  void PushCaps(std::span<YFlowRow> rows, Direction& direction);
  void ClearLiftedCap(YFlowRow& row, Direction& direction, bool lift_foreign_caps);
  bool PushLimit(YFlowRow& row, const Direction& direction, uint32_t cap);
  bool IsCapPushable(const YFlowRow& row) const;

  const Sender send_;
  const std::wstring exempt_path_;
  ByDirection<Withdrawn> withdrawn_;
};
