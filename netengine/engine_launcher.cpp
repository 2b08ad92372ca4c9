#include "netengine/engine_launcher.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/win/critical_section.h"

namespace {

void StopAndRelease(INetworkEngine* engine) {
  if (!engine) return;
  CatchAll([&] { engine->Stop(); });
  engine->Release();
}

}  // namespace

// Shared with the launcher's thread, which may outlive the launcher.
struct YEngineLauncher::Launch {
  Launch() {
    cancel.Create(/*manual_reset=*/true);
    started.Create(/*manual_reset=*/true);
  }

  void Run(const Starter& starter, const Ready& ready) {
    INetworkEngine* engine =
        CatchAll(static_cast<INetworkEngine*>(nullptr), [&] { return starter(cancel); });
    {
      const ScopedLock held{lock};
      returned = true;
      if (!given_up && engine) {
        // Under the lock, so that the owner can take the engine only once they are carried out.
        for (const Command& command : std::exchange(commands, {})) {
          CatchAll([&] { command(*engine); });
        }
        started_engine = std::exchange(engine, nullptr);
        if (ready) CatchAll(ready);
      }
    }
    started.Set();
    // Whoever asked for it has gone.
    if (engine) engine->SetCallback(nullptr);
    StopAndRelease(engine);
  }

  CriticalSection lock;  // Guards the four below; taken before the engine's own locks.
  INetworkEngine* started_engine = nullptr;
  bool given_up = false;
  bool returned = false;  // The start has returned.
  std::vector<Command> commands;
  YEvent cancel;
  YEvent started;  // Also when none was made.
};

bool YEngineLauncher::Start(Starter starter, Ready ready) {
  GiveUp();
  return CatchAll(false, [&] {
    launch_ = std::make_shared<Launch>();
    thread_ = StartOutlivingThread([launch = launch_, starter = std::move(starter),
                                    ready = std::move(ready)] { launch->Run(starter, ready); });
    return static_cast<bool>(thread_);
  });
}

INetworkEngine* YEngineLauncher::Take(DWORD timeout_ms) {
  if (!launch_) return nullptr;
  launch_->started.Wait(timeout_ms);
  const ScopedLock held{launch_->lock};
  return std::exchange(launch_->started_engine, nullptr);
}

bool YEngineLauncher::has_started() const { return launch_ && launch_->started.Wait(0); }

bool YEngineLauncher::Post(Command command) {
  if (!launch_) return false;
  return CatchAll(false, [&] {
    const ScopedLock held{launch_->lock};
    if (launch_->returned) return false;
    launch_->commands.push_back(std::move(command));
    return true;
  });
}

// Given up before the wait, so that a start that returns meanwhile has the thread stop its engine
// within the same bound, rather than hand it over to be stopped after it.
void YEngineLauncher::GiveUp(DWORD bound_ms) {
  if (!launch_) return;
  INetworkEngine* engine = nullptr;
  {
    const ScopedLock held{launch_->lock};
    launch_->given_up = true;
    engine = std::exchange(launch_->started_engine, nullptr);
  }
  launch_->cancel.Set();
  JoinOrGiveUp(thread_, bound_ms);
  launch_.reset();
  StopAndRelease(engine);
}
