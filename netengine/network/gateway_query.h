#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "common/thread.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"
#include "netengine/network/active_network.h"

// Finds the active network on a thread of its own, since the system may take its time over it.
// Start and Result are for one thread at a time.
class YGatewayQuery {
 public:
  using Finder = std::function<NetworkIdentity()>;

  static constexpr DWORD kAbandonMs = kGiveUpThreadMs;

  explicit YGatewayQuery(Finder finder, DWORD abandon_ms = kAbandonMs)
      : finder_(std::move(finder)), abandon_ms_(abandon_ms) {}

  // Waits for a query under way for `abandon_ms` at most: the system's network service may never
  // answer. A query that outlasts the wait ends on its own, and keeps this module loaded until
  // then.
  ~YGatewayQuery();

  // Forgets the last result. False while a query still runs, also one that another object gave up,
  // or when no thread could be started.
  bool Start();

  // Empty when the query does not end within the time-out.
  NetworkIdentity Result(DWORD timeout_ms) const;

 private:
  // Shared with the query's thread, which may outlive this object.
  struct Answer {
    CriticalSection lock;  // Guards network.
    NetworkIdentity network;
  };

  const Finder finder_;
  const DWORD abandon_ms_;
  std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
  UniqueHandle thread_;
};
