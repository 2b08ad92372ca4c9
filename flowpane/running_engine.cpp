#include "flowpane/running_engine.h"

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

RunningEngine StartNetSoft(INetworkEngine::ICallback* callback, const YEvent& /*cancel*/) {
  return {CreateNetSoft(), callback};
}
