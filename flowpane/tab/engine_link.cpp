// How the panel gets its engine and lets go of it. Starting the real one is slow, so a thread does
// it while a placeholder stands in; only the window thread ever changes the engine in use.

#include <utility>

#include "flowpane/tab/net_optimize_tab.h"
#include "netengine/net_soft_empty.h"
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
  TakeBuiltEngine();
  if (active_) Activate(true);
}

// The placeholder kept nothing of what was asked of it, so the real engine is told it all.
void YNetOptimizeTab::TakeBuiltEngine() {
  RunningEngine built{builder_.Take()};
  if (!built) return;
  InstallEngine(std::move(built));
  placeholder_ = false;
  engine_->SetMode(EngineMode());
  RetryUnlistedLifts(/*refresh_complete=*/false);
}

// The placeholder answers that it did.
void YNetOptimizeTab::LiftCapsOnceListed(int id) {
  settings_.LiftByHost(id, !placeholder_ && engine_->RemoveLimit(id, kCapBoth));
}

// After the saved caps of a newly listed program, which the lift overrides.
void YNetOptimizeTab::RetryUnlistedLifts(bool refresh_complete) {
  if (placeholder_ || !engine_) return;
  settings_.TakeAskedLifts([&](int id) { return engine_->RemoveLimit(id, kCapBoth); },
                           refresh_complete);
}

int YNetOptimizeTab::EngineMode() const {
  const int mode = Mode();
  return mode == kModeNone ? kModeInternet : mode;
}

void YNetOptimizeTab::SetMode(int mode, RunSettings::Source source) {
  settings_.SetMode(mode, source);
  if (engine_) engine_->SetMode(EngineMode());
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
