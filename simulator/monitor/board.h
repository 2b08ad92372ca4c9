#pragma once

#include <atomic>
#include <cstdint>

#include "simulator/monitor/shared_memory.h"

// What the simulated monitor, the sample programs and whoever runs them share in place of a real
// network. It outlives the monitor, so a new one finds the programs again.
namespace sim {

// Bytes per second. As a cap, 0 means none.
struct alignas(uint64_t) Rates {
  uint32_t download = 0;
  uint32_t upload = 0;

  bool operator==(const Rates&) const = default;
};

enum class MonitorBehaviour : uint32_t {
  kNormal,
  kFrozen,   // Holds the flow section's lock, and does nothing else.
  kDeaf,     // Publishes, but never answers a command.
  kGarbage,  // Publishes offsets and counts that make no sense.
};

struct Board {
  static constexpr size_t kMostPrograms = 256;

  struct Program {
    std::atomic<uint32_t> pid;  // 0 while the place is free.
    std::atomic<Rates> demand;  // Written by the program.
    std::atomic<Rates> caps;    // Written by the monitor.

    // What the caps leave of the demand.
    Rates Granted() const {
      const auto grant = [](uint32_t rate, uint32_t cap) { return cap && cap < rate ? cap : rate; };
      const Rates wanted = demand;
      const Rates allowed = caps;
      return {grant(wanted.download, allowed.download), grant(wanted.upload, allowed.upload)};
    }
  };

  // The place of a process; that of pid 0 is a free one. Null when there is none.
  Program* Find(uint32_t pid) {
    for (Program& program : programs) {
      if (program.pid == pid) return &program;
    }
    return nullptr;
  }

  // Told to the monitor. It reads the port when it starts, and writes back the one that it got.
  std::atomic<uint32_t> line_speed;
  std::atomic<uint16_t> port;
  std::atomic<MonitorBehaviour> behaviour;

  // Told by the monitor. Each round begins by reading the board.
  std::atomic<uint32_t> rounds;
  std::atomic<uint32_t> commands;

  Program programs[kMostPrograms];
};
static_assert(std::atomic<Rates>::is_always_lock_free, "a lock would not work across processes");

inline SharedMemory<Board> OpenBoard() { return SharedMemory<Board>{L"flowpane-simulator-board"}; }

}  // namespace sim
