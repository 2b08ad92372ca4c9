#pragma once

#include <cstddef>
#include <cstdint>

// The shared table in which the suite's services publish the ids of their pipes. Its name changes
// with every boot. A pipe then carries frames of a u32 length followed by that many bytes.
namespace service_directory {

inline constexpr uint32_t kEntryStateBits = 0x7;
inline constexpr uint32_t kEntryInUse = 0x2;
inline constexpr size_t kLongestStoredName = 37;
inline constexpr size_t kEntryCount = 255;

struct Key {
  uint8_t length;  // Of the checksum and the stored name together.
  uint8_t crc[2];  // CRC-16/XMODEM of the whole lower-cased name, little-endian.
  uint8_t masked_name[kLongestStoredName];
};
static_assert(offsetof(Key, masked_name) == 3 && sizeof(Key) == 40);

// One of all zeros ends the table.
struct Entry {
  uint32_t flags;
  Key key;
  uint8_t masked_pipe_id[16];
  std::byte unused[4];
};
static_assert(offsetof(Entry, key) == 4 && offsetof(Entry, masked_pipe_id) == 44);
static_assert(sizeof(Entry) == 64);

struct Table {
  std::byte header[32];
  Entry entries[kEntryCount];
};
static_assert(offsetof(Table, entries) == 32 && sizeof(Table) == 16352);

}  // namespace service_directory
