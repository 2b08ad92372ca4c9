#include "netengine/identification/asyn_query_software.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/stuck_call.h"

namespace {

// A query that was given up may hold the detector for good: no engine starts another beside it.
StuckCall& DetectorCall() {
  static StuckCall detector;
  return detector;
}

}  // namespace

YAsynQuerySoftware::Worker::Worker() {
  stop.Create(/*manual_reset=*/true);
  requested.Create(/*manual_reset=*/false);
}

YAsynQuerySoftware::YAsynQuerySoftware(DWORD give_up_ms) : give_up_ms_(give_up_ms) {}

void YAsynQuerySoftware::Start() {
  const ScopedLock lock{start_lock_};
  wanted_ = true;
  StartWorker();
}

void YAsynQuerySoftware::StartWorker() {
  if (!wanted_ || IsThreadRunning(thread_) || DetectorCall().IsStuck()) return;
  worker_->stop.Reset();
  thread_ = StartOutlivingThread([worker = worker_] {
    DetectorCall().Enter();
    worker->Loop();
    DetectorCall().Leave();
  });
}

void YAsynQuerySoftware::Stop(const Deadline& deadline) {
  std::shared_ptr<Worker> worker;
  UniqueHandle thread;
  {
    const ScopedLock lock{start_lock_};
    wanted_ = false;
    worker = worker_;
    thread = std::move(thread_);
  }
  worker->stop.Set();
  if (!JoinOrGiveUp(thread, deadline.RemainingMs(), DetectorCall())) {
    {
      const ScopedLock lock{worker->callback_lock};
      worker->given_up = true;
    }
    // A later Start must not queue behind the query that never ended.
    const ScopedLock lock{start_lock_};
    worker_ = std::make_shared<Worker>();
    return;
  }
  worker->requested.Reset();
  worker->TakeRequests();
}

void YAsynQuerySoftware::AddRequest(std::vector<std::wstring> paths, IAsynQueryCallBack* callback,
                                    QueryScope scope, uint32_t user) {
  const ScopedLock lock{start_lock_};
  {
    const ScopedLock queue_lock{worker_->queue_lock};
    worker_->queue.push_back({std::move(paths), callback, scope, user});
  }
  worker_->requested.Set();
  StartWorker();
}

void YAsynQuerySoftware::Worker::Loop() {
  bool initialised = false;
  while (WaitForEitherEvent(stop, requested, INFINITE) == kSecondEvent) {
    if (!std::exchange(initialised, true)) software.Init();
    for (const YQueryRequest& request : TakeRequests()) {
      if (stop.Wait(0)) break;
      CatchAll([&] { Serve(request); });
    }
  }
  if (initialised) software.Uninit();
}

std::vector<YAsynQuerySoftware::YQueryRequest> YAsynQuerySoftware::Worker::TakeRequests() {
  const ScopedLock lock{queue_lock};
  return std::exchange(queue, {});
}

void YAsynQuerySoftware::Worker::Serve(const YQueryRequest& request) {
  std::vector<YSoftIdentity> results;
  const HRESULT result = software.Query(request.paths, results, request.scope);
  const ScopedLock lock{callback_lock};
  if (!request.callback || given_up) return;
  request.callback->OnQueryResult(request.paths, results, result, request.user);
}
