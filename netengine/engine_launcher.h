#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "common/event.h"
#include "common/thread.h"
#include "common/win/handles.h"
#include "netengine/network_engine.h"

// Makes and starts an engine on a thread of its own, since the suite's libraries that a start
// reaches may keep it waiting for good. The owner takes the engine once it has started, or gives
// the thread up; a thread that was given up stops and releases its engine itself, whenever the
// start returns, and keeps this module loaded until then. One thread drives the object.
class YEngineLauncher {
 public:
  // Make and start an engine on the launcher's thread; `cancel` is signalled when it is given up.
  using Starter = std::function<INetworkEngine*(const YEvent& cancel)>;

  // Runs on the launcher's thread when the engine waits to be taken, unless it was given up.
  using Ready = std::function<void()>;

  YEngineLauncher() = default;
  YEngineLauncher(const YEngineLauncher&) = delete;
  YEngineLauncher& operator=(const YEngineLauncher&) = delete;
  ~YEngineLauncher() { GiveUp(); }

  // Gives up an earlier launch first. False when no thread could be started.
  bool Start(Starter starter, Ready ready = {});

  // Waits up to `timeout_ms` for the engine to start, and hands it over: the caller then stops
  // and releases it. Null when it has not started yet, or when none was made.
  INetworkEngine* Take(DWORD timeout_ms = 0);

  // True once the start has returned, with or without an engine.
  bool has_started() const;

  // Signals the cancel event, gives the thread `bound_ms` to end, and then lets go of it. An engine
  // that started meanwhile is stopped and released here.
  void GiveUp(DWORD bound_ms = kGiveUpThreadMs);

 private:
  struct Launch;

  std::shared_ptr<Launch> launch_;
  UniqueHandle thread_;
};
