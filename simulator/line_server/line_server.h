#pragma once

#include <cstdint>
#include <memory>

namespace sim {

// The simulated internet line: an HTTP server on 127.0.0.1 that answers every GET with a file of
// `file_size` bytes. All connections together are paced at the line speed. It starts Winsock for
// itself, and stops at once when it is destroyed.
class LineServer {
 public:
  static constexpr uint16_t kAnyPort = 0;
  static constexpr uint32_t kDefaultFileSize = 8 * 1024 * 1024;

  // Null when the port cannot be had.
  static std::unique_ptr<LineServer> Start(uint16_t port, uint32_t bytes_per_second,
                                           uint32_t file_size = kDefaultFileSize);

  virtual ~LineServer() = default;

  // Any thread may call these.
  virtual uint16_t port() const = 0;
  virtual uint64_t bytes_served() const = 0;                 // Since the start, headers included.
  virtual void SetLineSpeed(uint32_t bytes_per_second) = 0;  // 0 stalls the line.
};

}  // namespace sim
