#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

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

  // What the owner asks of an engine that is still starting.
  using Command = std::function<void(INetworkEngine& engine)>;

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

  // Keeps the command for the engine that is starting: it runs on the launcher's thread once the
  // start has returned, after the commands posted before it and before the engine can be taken.
  // False when no start is under way or it has returned: the caller then takes the engine. A
  // command is dropped only with its engine, when none was made or the launch is given up.
  bool Post(Command command);

  // Signals the cancel event, gives the thread `bound_ms` to end, and then lets go of it. An engine
  // that waits to be taken is stopped and released here, and one whose start returns meanwhile by
  // the thread.
  void GiveUp(DWORD bound_ms = kGiveUpThreadMs);

 private:
  struct Launch;

  std::shared_ptr<Launch> launch_;
  UniqueHandle thread_;
};
