#pragma once

#include <cstdint>
#include <string_view>

// CRC-16/XMODEM.
constexpr uint16_t Crc16(std::string_view bytes) {
  constexpr unsigned kPolynomial = 0x1021;
  constexpr unsigned kTopBit = 0x8000;
  uint16_t crc = 0;
  for (const char byte : bytes) {
    crc ^= static_cast<uint8_t>(byte) << 8;
    for (int bit = 0; bit < 8; ++bit) crc = crc << 1 ^ (crc & kTopBit ? kPolynomial : 0);
  }
  return crc;
}
