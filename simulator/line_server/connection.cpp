#include "simulator/line_server/connection.h"

#include <algorithm>
#include <string_view>

namespace sim {
namespace {

constexpr size_t kLongestRequest = 8 * 1024;

// Every file consists of zeros.
char zeros[64 * 1024];

}  // namespace

void Connection::Receive() {
  if (replying_) return;
  char bytes[kLongestRequest];
  const int count = recv(socket_.get(), bytes, sizeof(bytes), 0);
  if (count < 0 && WouldBlock()) return;
  if (count <= 0 || request_.size() + count > kLongestRequest) return socket_.reset();
  request_.append(bytes, count);
  if (request_.find("\r\n\r\n") != request_.npos) BeginReply();
}

void Connection::BeginReply() {
  const bool is_get = request_.starts_with("GET ");
  body_left_ = is_get ? file_size_ : 0;
  header_left_ = is_get ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 501 Not Implemented\r\n";
  header_left_ += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
  header_left_ += "Content-Length: " + std::to_string(body_left_) + "\r\n\r\n";
  replying_ = true;
}

uint64_t Connection::Send(uint64_t budget) {
  uint64_t sent = 0;
  while (is_replying() && sent < budget) {
    const bool in_header = !header_left_.empty();
    const std::string_view next =
        in_header ? header_left_ : std::string_view{zeros, sizeof(zeros)}.substr(0, body_left_);
    const auto size = static_cast<int>(std::min<uint64_t>(next.size(), budget - sent));
    const int count = send(socket_.get(), next.data(), size, 0);
    if (count < 0) {
      if (!WouldBlock()) socket_.reset();
      break;
    }
    sent += count;
    if (in_header) {
      header_left_.erase(0, count);
    } else {
      body_left_ -= count;
    }
    if (header_left_.empty() && body_left_ == 0) socket_.reset();
  }
  return sent;
}

}  // namespace sim
