// The rows of the page's list: rebuilt every second, and taken out when the user ends something.

#include "flowpane/speed_units.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "pagehost/script_calls.h"

namespace {

constexpr UINT kListPeriodMs = 1000;

// A user's download cap at the line's full speed is no cap.
bool IsLimited(const YSoftInfo& program, uint32_t bandwidth) {
  return program.state == kStateAutoCapped ||
         (program.state == kStateUserCapped && program.download_cap != bandwidth);
}

}  // namespace

void YNetOptimizeTab::RefreshAndRestartTimer(RefreshType type) {
  RefreshList(type);
  KillTimer(kListTimer);
  StartListTimer();
}

void YNetOptimizeTab::StartListTimer() {
  KillTimer(kHeldRowsTimer);
  SetTimer(kListTimer, kListPeriodMs);
}

// The mouse may rest on the rows from the moment the panel is shown, before the connectivity probe
// has answered. The list's tick shows a late line state; while the rows hold still, a tick of their
// own does, and nothing else: saved caps wait for the refresh that lists their program.
void YNetOptimizeTab::HoldRows() {
  KillTimer(kListTimer);
  if (line_state_pending_) SetTimer(kHeldRowsTimer, kListPeriodMs);
}

void YNetOptimizeTab::TickHeldRows() {
  ShowLateLineState();
  if (!line_state_pending_) KillTimer(kHeldRowsTimer);
}

void YNetOptimizeTab::RefreshList(RefreshType type) {
  if (!IsVisible()) return;
  EmptyList(type);
  const int listed = list_.Rebuild();
  if (listed > 0) PushRows();
  RetryUnlistedLifts(list_.complete());
  if (listed == 0) return;
  LayOutRows();
  SqCallRootFunction(vm(), L"sqsu_RemoveNettabListLoading");
}

void YNetOptimizeTab::EmptyList(RefreshType type) {
  const bool keep_scroll_position = type == RefreshType::kTick;
  SqCallRootFunctionInt(vm(), L"sqsu_EmptyList", keep_scroll_position);
}

void YNetOptimizeTab::PushRows() {
  for (const YSoftInfo& program : list_.programs()) {
    if (IsSpecialGroupId(program.softid) && program.processes.empty()) continue;
    InsertRow(program);
    ApplySavedCaps(program.softid);
  }
}

void YNetOptimizeTab::InsertRow(const YSoftInfo& program) {
  const uint32_t bandwidth = Bandwidth();
  SqCallInsertItem(vm(), program.softid, name_fitter_.FitDisplayName(program.name).c_str(),
                   list_.IsUnfolded(program.softid), IsLimited(program, bandwidth), program.state,
                   ToKilobytes(bandwidth), ToKilobytes(program.totals[kDownloadCounter]),
                   ToKilobytes(program.totals[kUploadCounter]));
}

void YNetOptimizeTab::LayOutRows() { SqCallRootFunctionBool(vm(), L"sqsu_LayoutItems", false); }

void YNetOptimizeTab::EndProgram(int id) {
  usage_.program_ended = true;
  if (!engine_ || !engine_->TerminateSoft(id)) return;
  SqCallSoftItemFunction(vm(), L"sqsu_RemoveSoftItem", id, IsVisible());
  LayOutRows();
}

void YNetOptimizeTab::EndProcessRow(int id, int pid) {
  if (!engine_ || !engine_->TerminateProcess(pid) || !list_.RemoveProcess(id, pid)) return;
  if (YSoftInfo program; list_.CopyProgram(id, program)) {
    SqCallSoftItemFunction(vm(), L"sqsu_RemoveSoftSubItem", id, pid);
    SqCallUpdateSoftTotalSpeed(vm(), id, ToKilobytes(program.totals[kUploadCounter]),
                               ToKilobytes(program.totals[kDownloadCounter]));
  } else {
    SqCallRemoveSoftItem(vm(), id);
  }
  LayOutRows();
}
