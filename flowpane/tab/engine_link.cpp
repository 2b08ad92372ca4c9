// How the panel gets its engine and lets go of it. Starting the real one is slow, so a thread does
// it while a placeholder stands in; only the window thread ever changes the engine in use.

#include <utility>

#include "flowpane/mode_names.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "netengine/net_soft_empty.h"
#include "pagehost/script_calls.h"
#include "suite/pipe/dustwatch_client.h"

void YNetOptimizeTab::InstallEngine(RunningEngine engine) {
  list_.set_engine(engine.get());
  engine_ = std::move(engine);
}

void YNetOptimizeTab::InstallEmptyEngine() {
  InstallEngine({new YNetSoftEmpty, this});
  placeholder_ = true;
}

// The builder may outlive the panel, so it shares nothing with it but copies.
void YNetOptimizeTab::StartBuilder() {
  const HWND panel_window = window();
  builder_.Start(
      [start_engine = start_engine_, callback = static_cast<INetworkEngine::ICallback*>(this)](
          const YEvent& cancel) { return start_engine(callback, cancel).release(); },
      [panel_window] { ::PostMessageW(panel_window, kEngineReadyMessage, 0, 0); });
}

// It is shown on a ready page only, so a message that comes first waits for the page.
void YNetOptimizeTab::OnEngineReady() {
  engine_ready_early_ = !page_ready();
  if (engine_ready_early_) return;
  // Anyone can send the message, so it alone does not prove that the builder is done.
  const bool arrived = TakeBuiltEngine();
  if (active_) Activate(true);
  if (arrived && requested_mode_ != kModeNone) SqCallSetNetMode(vm(), ModeName(requested_mode_));
}

bool YNetOptimizeTab::TakeBuiltEngine() {
  RunningEngine built{builder_.Take()};
  if (!built) return false;
  InstallEngine(std::move(built));
  placeholder_ = false;
  // What was asked of the placeholder had no effect.
  if (requested_mode_ != kModeNone) engine_->SetMode(requested_mode_);
  RetryUnlistedLifts(/*refresh_complete=*/false);
  return true;
}

void YNetOptimizeTab::LiftCapsOnceListed(int id) {
  // The placeholder answers that it did.
  if (placeholder_ || !engine_->RemoveLimit(id, kCapBoth)) unlisted_lifts_.insert(id);
}

// After the saved caps of a newly listed program, which the lift overrides. A lift is made once: a
// complete refresh that lists the program takes it, and one that does not drops it, so that it
// never lands on a program that comes back days later with caps of its own.
void YNetOptimizeTab::RetryUnlistedLifts(bool refresh_complete) {
  if (placeholder_ || !engine_) return;
  std::erase_if(unlisted_lifts_,
                [&](int id) { return engine_->RemoveLimit(id, kCapBoth) || refresh_complete; });
}

void YNetOptimizeTab::RequestMode(int mode) {
  requested_mode_ = mode;
  engine_->SetMode(mode);
}

void YNetOptimizeTab::ReleaseEngines(const Deadline& deadline) {
  builder_.GiveUp(deadline.RemainingMs());
  InstallEngine({});
}

void YNetOptimizeTab::OnModeSuggestion(int event, const YSoftInfo& program) {
  if (event == kModeGame || ignore_list_.Contains(program.second_id)) return;
  const ModeSuggestion suggestion{
      .mode = event,
      .softid = program.second_id,
      .localid = program.softid,
      .softname = program.name,
      .pid = program.processes.empty() ? 0 : program.processes.front().pid};
  tray_.Post([suggestion] {
    int32_t answer = 0;
    VrxIPCClientT<IYDustwatchRPC>{}.NotifyModeSuggestion(suggestion, answer);
  });
}
