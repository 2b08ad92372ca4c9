#include "netengine/identification/asyn_query_software.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/thread.h"

YAsynQuerySoftware::YAsynQuerySoftware() {
  stop_.Create(/*manual_reset=*/true);
  requested_.Create(/*manual_reset=*/false);
}

void YAsynQuerySoftware::Start() {
  if (IsThreadRunning(worker_)) return;
  stop_.Reset();
  worker_ = StartMemberThread(this, &YAsynQuerySoftware::WorkerLoop);
}

void YAsynQuerySoftware::Stop() {
  stop_.Set();
  JoinThread(worker_);
  if (std::exchange(initialised_, false)) software_.Uninit();
  requested_.Reset();
  TakeRequests();
}

void YAsynQuerySoftware::AddRequest(std::vector<std::wstring> paths, IAsynQueryCallBack* callback,
                                    QueryScope scope, uint32_t user) {
  const ScopedLock lock{queue_lock_};
  queue_.push_back({std::move(paths), callback, scope, user});
  requested_.Set();
}

void YAsynQuerySoftware::WorkerLoop() {
  while (WaitForEitherEvent(stop_, requested_, INFINITE) == kSecondEvent) {
    if (!std::exchange(initialised_, true)) software_.Init();
    for (const YQueryRequest& request : TakeRequests()) {
      if (stop_.Wait(0)) return;
      CatchAll([&] { Serve(request); });
    }
  }
}

std::vector<YAsynQuerySoftware::YQueryRequest> YAsynQuerySoftware::TakeRequests() {
  const ScopedLock lock{queue_lock_};
  return std::exchange(queue_, {});
}

void YAsynQuerySoftware::Serve(const YQueryRequest& request) {
  std::vector<YSoftIdentity> results;
  const HRESULT result = software_.Query(request.paths, results, request.scope);
  if (!request.callback) return;
  request.callback->OnQueryResult(request.paths, results, result, request.user);
}
