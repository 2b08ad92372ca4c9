#include "netengine/sampling/cap_reconciler.h"

#include <windows.h>

#include "common/text.h"
#include "netengine/processes/process_row.h"

namespace {

// Capping the service host would slow down name look-ups and updates for the whole machine.
std::wstring ServiceHostPath() {
  wchar_t windows_folder[MAX_PATH] = {};
  GetWindowsDirectoryW(windows_folder, MAX_PATH);
  return ToLower(windows_folder) + L"\\system32\\svchost.exe";
}

}  // namespace

// One direction for the length of a pass.
struct CapReconciler::Direction {
  uint32_t ByDirection<uint32_t>::*cap;
  const WantedCaps& wanted;
  Withdrawn& withdrawn;
  std::set<std::wstring> cleared_paths = {};
};

CapReconciler::CapReconciler(Sender send)
    : send_(std::move(send)), exempt_path_(ServiceHostPath()) {}

void CapReconciler::Reconcile(std::span<YFlowRow> rows, const ByDirection<WantedCaps>& wanted,
                              bool lift_foreign_caps) {
  Direction directions[] = {
      {&ByDirection<uint32_t>::download, wanted.download, withdrawn_.download},
      {&ByDirection<uint32_t>::upload, wanted.upload, withdrawn_.upload},
  };
  for (Direction& direction : directions) {
    for (const std::wstring& path : direction.wanted.erased) direction.withdrawn[path] = {};
    PushCaps(rows, direction);
  }
  for (YFlowRow& row : rows) {
    for (Direction& direction : directions) ClearLiftedCap(row, direction, lift_foreign_caps);
  }
}

void CapReconciler::PushCaps(std::span<YFlowRow> rows, Direction& direction) {
  for (YFlowRow& row : rows) {
    const auto wanted = direction.wanted.by_path.find(row.path);
    if (wanted != direction.wanted.by_path.end() && wanted->second != row.applied.*direction.cap) {
      PushLimit(row, direction, wanted->second);
    }
  }
}

void CapReconciler::ClearLiftedCap(YFlowRow& row, Direction& direction, bool lift_foreign_caps) {
  if (row.applied.*direction.cap == 0 || direction.wanted.by_path.contains(row.path)) return;

  const auto ours = direction.withdrawn.find(row.path);
  if (ours != direction.withdrawn.end() && !ours->second.contains(row.pid)) {
    if (PushLimit(row, direction, 0)) ours->second.insert(row.pid);
  } else if (lift_foreign_caps && direction.cleared_paths.insert(row.path).second) {
    PushLimit(row, direction, 0);
  }
}

bool CapReconciler::PushLimit(YFlowRow& row, const Direction& direction, uint32_t cap) {
  if (cap != 0 && !IsCapPushable(row)) return false;
  row.applied.*direction.cap = cap;
  return send_({.pid = row.pid, .upload = row.applied.upload, .download = row.applied.download});
}

bool CapReconciler::IsCapPushable(const YFlowRow& row) const {
  return row.pid != kIdlePid && row.pid != kSystemPid && row.path != exempt_path_;
}
