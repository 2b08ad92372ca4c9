// The calls that the panel must make of the suite on the window thread. The event library's calls
// have no time-out of their own, so the window thread waits for the float window on a worker, and
// for so long only.

#include <memory>
#include <optional>

#include "flowpane/tab/net_optimize_tab.h"

bool YNetOptimizeTab::LoadUserRecord() {
  const auto loaded = std::make_shared<std::optional<YUserRecord>>();
  const auto load = [loaded] {
    if (YUserRecord record; record.Load()) *loaded = std::move(record);
  };
  // A task that is not done in time may still write its answer, which is then no longer read.
  if (!float_window_.Run(load, SerialWorker::kGiveUpMs) || !*loaded) return false;
  user_record_ = std::move(**loaded);
  return true;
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
