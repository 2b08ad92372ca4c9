#include "simulator/line_server/line_server.h"

#include <winsock2.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "common/event.h"
#include "common/thread.h"
#include "simulator/line_server/connection.h"
#include "simulator/sockets/sockets.h"

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr DWORD kBusyTickMs = 10;
constexpr DWORD kIdleTickMs = 40;

// How much unused line time is made up for: a late tick on a busy machine, but not idleness.
constexpr Seconds kBusyBacklog{0.5};
constexpr Seconds kIdleBacklog{0.04};

class PacedServer final : public LineServer {
 public:
  PacedServer(uint32_t bytes_per_second, uint32_t file_size)
      : file_size_(file_size), line_speed_(bytes_per_second) {}

  ~PacedServer() override {
    stop_.Set();
    JoinThread(thread_);
  }

  bool Listen(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    int size = sizeof(address);

    listener_ = AdoptSocket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!listener_ || bind(listener_.get(), generic, size) != 0 ||
        listen(listener_.get(), SOMAXCONN) != 0 ||
        getsockname(listener_.get(), generic, &size) != 0 || !stop_.Create(true)) {
      return false;
    }
    port_ = ntohs(address.sin_port);
    thread_ = StartMemberThread(this, &PacedServer::Run);
    return static_cast<bool>(thread_);
  }

  uint16_t port() const override { return port_; }
  uint64_t bytes_served() const override { return bytes_served_; }
  void SetLineSpeed(uint32_t bytes_per_second) override { line_speed_ = bytes_per_second; }

 private:
  void Run() {
    Clock::time_point last_tick = Clock::now();
    while (!stop_.Wait(connections_.empty() ? kIdleTickMs : kBusyTickMs)) {
      const Clock::time_point now = Clock::now();
      AddAllowance(now - std::exchange(last_tick, now));
      Accept();
      for (Connection& connection : connections_) connection.Receive();
      SpendAllowance();
      std::erase_if(connections_, std::mem_fn(&Connection::is_closed));
    }
  }

  void AddAllowance(Seconds elapsed) {
    const double speed = line_speed_;
    const Seconds backlog = connections_.empty() ? kIdleBacklog : kBusyBacklog;
    allowance_ = std::min(allowance_ + speed * elapsed.count(), speed * backlog.count());
  }

  void Accept() {
    while (UniqueSocket client = AdoptSocket(accept(listener_.get(), nullptr, nullptr))) {
      connections_.emplace_back(std::move(client), file_size_);
    }
  }

  // In equal shares; what one client does not take goes to those after it.
  void SpendAllowance() {
    auto waiting = std::ranges::count_if(connections_, &Connection::is_replying);
    for (Connection& connection : connections_) {
      if (!connection.is_replying()) continue;
      const uint64_t sent = connection.Send(static_cast<uint64_t>(allowance_ / waiting--));
      allowance_ -= sent;
      bytes_served_ += sent;
    }
  }

  const ScopedWinsock winsock_;
  const uint32_t file_size_;
  std::atomic<uint32_t> line_speed_;
  std::atomic<uint64_t> bytes_served_ = 0;
  uint16_t port_ = 0;
  UniqueSocket listener_;
  YEvent stop_;
  UniqueHandle thread_;

  // The thread's own.
  std::vector<Connection> connections_;
  double allowance_ = 0;  // Bytes that may be sent now.
};

}  // namespace

std::unique_ptr<LineServer> LineServer::Start(uint16_t port, uint32_t bytes_per_second,
                                              uint32_t file_size) {
  auto server = std::make_unique<PacedServer>(bytes_per_second, file_size);
  if (!server->Listen(port)) return nullptr;
  return server;
}

}  // namespace sim
