#pragma once

#include <winsock2.h>

#include "common/win/unique_resource.h"

namespace sim {

// Keeps Winsock started. It must outlive the sockets.
class ScopedWinsock {
 public:
  ScopedWinsock();
  ScopedWinsock(const ScopedWinsock&) = delete;
  ScopedWinsock& operator=(const ScopedWinsock&) = delete;
  ~ScopedWinsock();

 private:
  bool started_;
};

using UniqueSocket = UniqueResource<SOCKET, closesocket>;

// Takes what socket() or accept() answered, and makes it non-blocking. Empty on failure.
UniqueSocket AdoptSocket(SOCKET socket);

// Whether the last call on this thread failed only because it would have had to wait.
bool WouldBlock();

}  // namespace sim
