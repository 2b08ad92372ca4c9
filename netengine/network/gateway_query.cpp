#include "netengine/network/gateway_query.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/stuck_call.h"

namespace {

// A query that was given up may hold the system's network service for good: no engine starts
// another beside it.
StuckCall& NetworkServiceCall() {
  static StuckCall service;
  return service;
}

}  // namespace

YGatewayQuery::~YGatewayQuery() { JoinOrGiveUp(thread_, abandon_ms_, NetworkServiceCall()); }

bool YGatewayQuery::Start() {
  if (IsThreadRunning(thread_) || NetworkServiceCall().IsStuck()) return false;
  return CatchAll(false, [&] {
    answer_ = std::make_shared<Answer>();
    thread_ = StartOutlivingThread([finder = finder_, answer = answer_] {
      NetworkServiceCall().Enter();
      NetworkIdentity network = finder();
      {
        const ScopedLock lock{answer->lock};
        answer->network = std::move(network);
      }
      NetworkServiceCall().Leave();
    });
    return static_cast<bool>(thread_);
  });
}

NetworkIdentity YGatewayQuery::Result(DWORD timeout_ms) const {
  if (thread_) WaitForSingleObject(thread_.get(), timeout_ms);
  const ScopedLock lock{answer_->lock};
  return answer_->network;
}
