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

UINT YNetOptimizeTab::UserRecordMessage() {
  static const UINT message = RegisterWindowMessageW(L"flowpane.late_user_record");
  return message;
}

bool YNetOptimizeTab::LoadUserRecord() {
  const auto pending = std::make_shared<LateRecord>();
  const auto load = [pending] {
    std::optional<YUserRecord> loaded;
    if (YUserRecord record; record.Load()) loaded = std::move(record);
    const ScopedLock lock{pending->lock};
    pending->record = std::move(loaded);
    pending->given = true;
    if (pending->panel_window) ::PostMessageW(pending->panel_window, UserRecordMessage(), 0, 0);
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
  record_loaded_ = true;
  return true;
}

// As though it had come at Create: what this run has set since stays, and the rest is taken up.
// Its caps go to the programs listed already, as their first refresh would have sent them, and
// to the others as a refresh lists them.
void YNetOptimizeTab::OnLateUserRecord() {
  if (!late_record_) return;
  std::optional<YUserRecord> loaded;
  {
    const ScopedLock lock{late_record_->lock};
    if (!late_record_->given) return;
    loaded = std::move(late_record_->record);
  }
  late_record_ = nullptr;
  if (!loaded) return;
  user_record_ = std::move(*loaded);
  record_loaded_ = true;
  for (const YSoftInfo& program : list_.programs()) ApplySavedCaps(program.softid);
  if (settings_.mode_set() || !engine_) return;
  engine_->SetMode(EngineMode());
  SqCallSetNetMode(vm(), ModeName(Mode()));
}

void YNetOptimizeTab::ForgetLateUserRecord() {
  if (!late_record_) return;
  const ScopedLock lock{late_record_->lock};
  late_record_->panel_window = nullptr;
}

// What the user set in this run goes onto the record as the float window keeps it: as it was
// loaded, or, when it never came, as the float window has it by now, behind the load on its worker.
void YNetOptimizeTab::SaveUserRecord() {
  std::optional<YUserRecord> loaded;
  if (record_loaded_) loaded = user_record_;
  float_window_.Post([loaded = std::move(loaded), settings = settings_]() mutable {
    YUserRecord stored;
    if (loaded) {
      stored = std::move(*loaded);
    } else {
      stored.Load();
    }
    settings.Onto(std::move(stored)).Save();
  });
}

// The record and the last reports went out while the engine stopped. Each component has its own
// worker, and all work at once, so a second for them all is a second for each.
void YNetOptimizeTab::FinishSuiteCalls(const Deadline& deadline) {
  float_window_.Finish(deadline);
  reports_.Finish(deadline);
  tray_.Finish(deadline);
}
