// How the panel gets its engine and lets go of it. Starting the real one is slow, so a thread does
// it while a placeholder stands in; only the window thread ever changes the engine in use.

#include <utility>

#include "common/thread.h"
#include "flowpane/mode_names.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "netengine/net_soft_empty.h"
#include "pagehost/script_calls.h"
#include "suite/pipe/dustwatch_client.h"

void YNetOptimizeTab::InstallEngine(RunningEngine engine) {
  list_.set_engine(engine.get());
  engine_ = std::move(engine);
}

void YNetOptimizeTab::InstallEmptyEngine() { InstallEngine({new YNetSoftEmpty, this}); }

void YNetOptimizeTab::StartBuilder() {
  cancel_build_.Create(true);
  builder_ = StartMemberThread(this, &YNetOptimizeTab::BuildEngine);
}

void YNetOptimizeTab::BuildEngine() {
  built_engine_ = start_engine_(this, cancel_build_);
  if (!built_engine_) return;
  engine_built_ = true;
  PostMessage(kEngineReadyMessage, 0, 0);
}

void YNetOptimizeTab::OnEngineReady() {
  // Anyone can send the message, so it alone does not prove that the builder is done.
  const bool arrived = engine_built_.exchange(false);
  if (arrived) {
    JoinThread(builder_);
    InstallEngine(std::move(built_engine_));
  }
  if (active_) Activate(true);

  // What was asked of the placeholder had no effect.
  if (arrived && engine_ && requested_mode_ != kModeNone) {
    engine_->SetMode(requested_mode_);
    SqCallSetNetMode(vm(), ModeName(requested_mode_));
  }
}

void YNetOptimizeTab::RequestMode(int mode) {
  requested_mode_ = mode;
  engine_->SetMode(mode);
}

void YNetOptimizeTab::ReleaseEngines() {
  cancel_build_.Set();
  JoinThread(builder_);
  engine_built_ = false;
  built_engine_.reset();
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
