#include "netengine/net_optimize.h"

#include "common/exception_barrier.h"
#include "common/win/com_ptr.h"

BOOL YNetOptimize::Start() {
  if (INetworkEngine* engine = Engine()) {
    CatchAll([&] { engine->Start(); });
  } else if (!launched_ || launcher_.has_started()) {  // None yet, or none could be made.
    launched_ = launcher_.Start([](const YEvent&) {
      INetworkEngine* engine = CreateNetSoft();
      if (engine) engine->Start();
      return engine;
    });
  }
  Engine(kGiveUpThreadMs);
  return TRUE;
}

BOOL YNetOptimize::Stop() {
  const ComPtr<INetworkEngine> engine{Engine()};
  launcher_.GiveUp();
  launched_ = false;
  engine_ = nullptr;
  if (engine) CatchAll([&] { engine->Stop(); });
  return FALSE;
}

BOOL YNetOptimize::Refresh() {
  INetworkEngine* engine = Engine();
  return engine && CatchAll(false, [&] { return engine->Refresh(); });
}

int YNetOptimize::SetMode(IBundle* request) {
  INetworkEngine* engine = Engine();
  if (!engine || !request) return kModeNone;
  return CatchAll(kModeNone, [&]() -> int {
    const wchar_t* word = request->GetString(L"mode", nullptr);
    return word ? engine->SetMode(NetworkModeFromWord(word)) : kModeNone;
  });
}

void YNetOptimize::Release() {
  if (Engine()) static_cast<void>(suite_use_.release());
  delete this;
}

INetworkEngine* YNetOptimize::Engine(DWORD timeout_ms) {
  if (!engine_ && launched_) engine_ = launcher_.Take(timeout_ms);
  return engine_;
}
