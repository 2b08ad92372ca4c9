#pragma once

#include "common/event.h"
#include "common/win/unique_resource.h"
#include "netengine/network_engine.h"

void StopAndRelease(INetworkEngine* engine);

// Owns an engine that has been started.
class RunningEngine : public UniqueResource<INetworkEngine*, StopAndRelease> {
 public:
  RunningEngine() = default;

  // Takes the engine, which may be null, and starts it.
  RunningEngine(INetworkEngine* engine, INetworkEngine::ICallback* callback);

  INetworkEngine* operator->() const { return get(); }
};

// Starts the real engine, and waits until it can tell at once whether the machine is on line, or
// until `cancel` is signalled. That takes a second or more: not for the window thread.
RunningEngine StartNetSoft(INetworkEngine::ICallback* callback, const YEvent& cancel);
