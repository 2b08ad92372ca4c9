// The calls that the panel must make of the suite on the window thread. The event library's calls
// have no time-out of their own, so the window thread waits for the float window on a worker, and
// for so long only.

#include <windows.h>

#include <memory>
#include <optional>
#include <utility>

#include "common/win/critical_section.h"
#include "flowpane/mode_names.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "pagehost/script_calls.h"

// The user record as the float window gives it, shared with the task that asks for it.
struct YNetOptimizeTab::LateRecord {
  CriticalSection lock;  // A leaf; guards what follows.
  bool given = false;    // The float window has answered.
  std::optional<YUserRecord> record;
  HWND panel_window = nullptr;  // Told when it is given late; null once the panel goes.
};

bool YNetOptimizeTab::LoadUserRecord() {
  const auto pending = std::make_shared<LateRecord>();
  const auto load = [pending] {
    std::optional<YUserRecord> loaded;
    if (YUserRecord record; record.Load()) loaded = std::move(record);
    const ScopedLock lock{pending->lock};
    pending->record = std::move(loaded);
    pending->given = true;
    if (pending->panel_window) ::PostMessageW(pending->panel_window, kUserRecordMessage, 0, 0);
  };
  float_window_.Run(load, SerialWorker::kGiveUpMs);
  const ScopedLock lock{pending->lock};
  if (!pending->given) {
    // A slow float window still answers: the record is taken up when it does.
    pending->panel_window = window();
    late_record_ = pending;
    return false;
  }
  if (!pending->record) return false;
  user_record_ = std::move(*pending->record);
  return true;
}

// Its caps go to the programs listed now, and to others as a refresh lists them, as saved caps do:
// the next refresh may be long in coming, under the mouse or while the panel is hidden. Its mode is
// taken unless the user has chosen one meanwhile.
void YNetOptimizeTab::OnLateUserRecord() {
  const std::shared_ptr<LateRecord> pending = std::exchange(late_record_, nullptr);
  if (!pending) return;
  std::optional<YUserRecord> loaded;
  {
    const ScopedLock lock{pending->lock};
    loaded = std::move(pending->record);
  }
  if (!loaded) return;
  user_record_.TakeLate(*loaded);
  if (!placeholder_) {
    for (const YSoftInfo& program : list_.programs()) ApplySavedCaps(program.softid);
  }
  if (mode_chosen_) return;
  mode_ = loaded->mode();
  if (!engine_) return;
  RequestMode(mode_);
  SqCallSetNetMode(vm(), ModeName(mode_));
}

void YNetOptimizeTab::ForgetLateUserRecord() {
  if (!late_record_) return;
  const ScopedLock lock{late_record_->lock};
  late_record_->panel_window = nullptr;
}

void YNetOptimizeTab::SaveUserRecord() {
  float_window_.Post([record = user_record_]() mutable { record.Save(); });
}

// The record and the last reports went out while the engine stopped. Each component has its own
// worker, and all work at once, so a second for them all is a second for each.
void YNetOptimizeTab::FinishSuiteCalls(const Deadline& deadline) {
  float_window_.Finish(deadline);
  reports_.Finish(deadline);
  tray_.Finish(deadline);
}
