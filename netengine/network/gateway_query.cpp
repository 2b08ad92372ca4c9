#include "netengine/network/gateway_query.h"

#include <utility>

#include "common/exception_barrier.h"

YGatewayQuery::~YGatewayQuery() { JoinOrGiveUp(thread_, abandon_ms_); }

bool YGatewayQuery::Start() {
  if (IsThreadRunning(thread_)) return false;
  return CatchAll(false, [&] {
    answer_ = std::make_shared<Answer>();
    thread_ = StartOutlivingThread([finder = finder_, answer = answer_] {
      NetworkIdentity network = finder();
      const ScopedLock lock{answer->lock};
      answer->network = std::move(network);
    });
    return static_cast<bool>(thread_);
  });
}

NetworkIdentity YGatewayQuery::Result(DWORD timeout_ms) const {
  if (thread_) WaitForSingleObject(thread_.get(), timeout_ms);
  const ScopedLock lock{answer_->lock};
  return answer_->network;
}
