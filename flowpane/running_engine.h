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

  // Takes an engine that has been started already, or null.
  explicit RunningEngine(INetworkEngine* started) : UniqueResource(started) {}

  INetworkEngine* operator->() const { return get(); }
};

// Starts the real engine. That takes a while, and a library of the suite may hold it up for good:
// not for the window thread. `cancel` is signalled when the panel stops waiting for it.
RunningEngine StartNetSoft(INetworkEngine::ICallback* callback, const YEvent& cancel);
