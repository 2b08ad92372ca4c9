#include "flowpane/running_engine.h"

#include "netengine/network/net_check.h"

void StopAndRelease(INetworkEngine* engine) {
  engine->Stop();
  engine->Release();
}

RunningEngine::RunningEngine(INetworkEngine* engine, INetworkEngine::ICallback* callback)
    : UniqueResource(engine) {
  if (!engine) return;
  engine->SetCallback(callback);
  engine->Start();
}

RunningEngine StartNetSoft(INetworkEngine::ICallback* callback, const YEvent& cancel) {
  // Longer than the system takes to give up on its name servers.
  constexpr DWORD kLongestProbeMs = 60'000;
  RunningEngine engine{CreateNetSoft(), callback};
  if (engine) YNetCheck::Instance().WaitForFirstProbe(cancel, kLongestProbeMs);
  return engine;
}
