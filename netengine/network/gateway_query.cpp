#include "netengine/network/gateway_query.h"

#include "common/thread.h"

YGatewayQuery::~YGatewayQuery() { JoinThread(thread_); }

bool YGatewayQuery::Start() {
  if (IsThreadRunning(thread_)) return false;
  Store({});
  thread_ = StartMemberThread(this, &YGatewayQuery::Run);
  return static_cast<bool>(thread_);
}

NetworkIdentity YGatewayQuery::Result(DWORD timeout_ms) const {
  if (thread_) WaitForSingleObject(thread_.get(), timeout_ms);
  const ScopedLock lock{lock_};
  return network_;
}

void YGatewayQuery::Run() { Store(finder_()); }

void YGatewayQuery::Store(NetworkIdentity network) {
  const ScopedLock lock{lock_};
  network_ = std::move(network);
}
