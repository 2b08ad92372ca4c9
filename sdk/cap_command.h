#pragma once

#include <cstddef>
#include <cstdint>

// Sent to the network monitor over its service channel: sets both caps of one process.
struct CapCommand {
  static constexpr uint32_t kSetProcessCaps = 4;

  uint32_t code = kSetProcessCaps;
  uint32_t reserved = 0;
  uint32_t pid = 0;
  uint32_t upload = 0;  // Bytes per second; 0 lifts the cap.
  uint32_t download = 0;
  std::byte padding[1564] = {};
};
static_assert(offsetof(CapCommand, pid) == 8 && offsetof(CapCommand, upload) == 12);
static_assert(offsetof(CapCommand, download) == 16 && sizeof(CapCommand) == 1584);
