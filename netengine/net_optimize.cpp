#include "netengine/net_optimize.h"

#include "common/exception_barrier.h"
#include "common/win/com_ptr.h"

BOOL YNetOptimize::Start() {
  if (!engine_) engine_ = CreateNetSoft();
  if (engine_) CatchAll([this] { engine_->Start(); });
  return TRUE;
}

BOOL YNetOptimize::Stop() {
  const ComPtr<INetworkEngine> engine{std::exchange(engine_, nullptr)};
  if (engine) CatchAll([&] { engine->Stop(); });
  return FALSE;
}

BOOL YNetOptimize::Refresh() {
  return engine_ && CatchAll(false, [this] { return engine_->Refresh(); });
}

int YNetOptimize::SetMode(IBundle* request) {
  if (!engine_ || !request) return kModeNone;
  return CatchAll(kModeNone, [&]() -> int {
    const wchar_t* word = request->GetString(L"mode", nullptr);
    return word ? engine_->SetMode(NetworkModeFromWord(word)) : kModeNone;
  });
}
