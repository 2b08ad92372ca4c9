#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/win/critical_section.h"
#include "common/win/handles.h"
#include "netengine/network/active_network.h"

// Finds the active network on a thread of its own, since the system may take its time over it.
// Start and Result are for one thread at a time.
class YGatewayQuery {
 public:
  using Finder = std::function<NetworkIdentity()>;

  explicit YGatewayQuery(Finder finder) : finder_(std::move(finder)) {}
  ~YGatewayQuery();

  // Forgets the last result. False while a query still runs, or when no thread could be started.
  bool Start();

  // Empty when the query does not end within the time-out.
  NetworkIdentity Result(DWORD timeout_ms) const;

 private:
  void Run();
  void Store(NetworkIdentity network);

  const Finder finder_;
  mutable CriticalSection lock_;  // Guards network_.
  NetworkIdentity network_;
  UniqueHandle thread_;
};
