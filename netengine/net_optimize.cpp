#include "netengine/net_optimize.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/win/com_ptr.h"

BOOL YNetOptimize::Start() {
  if (INetworkEngine* engine = Engine()) {
    CatchAll([&] { engine->Start(); });
  } else if (!launched_ || launcher_.has_started()) {  // None yet, or none could be made.
    pending_mode_ = kModeNone;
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
  if ((!engine && !launched_) || !request) return kModeNone;
  return CatchAll(kModeNone, [&]() -> int {
    const wchar_t* word = request->GetString(L"mode", nullptr);
    if (!word) return kModeNone;
    const int mode = NetworkModeFromWord(word);
    // A new engine starts in no mode, and each mode posted before it is up is the previous one of
    // the next.
    if (!engine && launcher_.Post([mode](INetworkEngine& starting) { starting.SetMode(mode); })) {
      return std::exchange(pending_mode_, mode);
    }
    engine = Engine();
    return engine ? engine->SetMode(mode) : kModeNone;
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
