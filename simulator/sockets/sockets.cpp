#include "simulator/sockets/sockets.h"

namespace sim {

ScopedWinsock::ScopedWinsock() {
  WSADATA data;
  started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

ScopedWinsock::~ScopedWinsock() {
  if (started_) WSACleanup();
}

UniqueSocket AdoptSocket(SOCKET socket) {
  if (socket == INVALID_SOCKET) return {};
  UniqueSocket owner{socket};
  // A program started meanwhile must not keep the port or the connection open.
  SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
  u_long non_blocking = TRUE;
  if (ioctlsocket(socket, FIONBIO, &non_blocking) != 0) return {};
  return owner;
}

bool WouldBlock() { return WSAGetLastError() == WSAEWOULDBLOCK; }

}  // namespace sim
