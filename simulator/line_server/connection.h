#pragma once

#include <cstdint>
#include <string>

#include "simulator/sockets/sockets.h"

namespace sim {

// One client of the line server: one request, one reply. No call waits.
class Connection {
 public:
  Connection(UniqueSocket socket, uint32_t file_size)
      : socket_(std::move(socket)), file_size_(file_size) {}

  // Takes what has arrived of the request.
  void Receive();

  // Sends at most `budget` bytes of the reply. Answers how many went.
  uint64_t Send(uint64_t budget);

  bool is_replying() const { return socket_ && replying_; }
  bool is_closed() const { return !socket_; }

 private:
  void BeginReply();

  UniqueSocket socket_;
  uint32_t file_size_;
  std::string request_;
  bool replying_ = false;
  std::string header_left_;
  uint32_t body_left_ = 0;
};

}  // namespace sim
