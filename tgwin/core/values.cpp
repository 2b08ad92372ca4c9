#include "tgwin/core/values.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNoDigit = -1;

int HexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return kNoDigit;
}

// Unsigned, so that too large a number wraps around.
uint64_t ParseLeadingDigits(std::string_view text) {
  uint64_t number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') break;
    number = number * 10 + (digit - '0');
  }
  return number;
}

uint64_t ParseSigned(std::string_view text) {
  return text.starts_with('-') ? 0 - ParseLeadingDigits(text.substr(1)) : ParseLeadingDigits(text);
}

}  // namespace

int TgParseInt(std::string_view text) { return static_cast<int>(ParseSigned(text)); }

int TgParseLenientInt(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  return text.starts_with('+') ? static_cast<int>(ParseLeadingDigits(text.substr(1)))
                               : TgParseInt(text);
}

int TgClampLength(int64_t length) {
  constexpr int64_t kLongest = 1 << 22;
  return static_cast<int>(std::clamp(length, -kLongest, kLongest));
}

void* TgParseAddress(std::string_view text) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(ParseSigned(text)));
}

uint32_t TgParseHex(std::string_view text, size_t max_digits) {
  uint32_t number = 0;
  for (const char digit : text.substr(0, max_digits)) {
    const int value = HexDigitValue(digit);
    if (value == kNoDigit) return 0;
    number = number * 16 + value;
  }
  return number;
}

COLORREF TgParseColor(std::string_view text) {
  constexpr size_t kDigitsPerChannel = 2;
  const auto channel = [text](size_t index) {
    const size_t start = std::min(index * kDigitsPerChannel, text.size());
    return TgParseHex(text.substr(start), kDigitsPerChannel);
  };
  return RGB(channel(0), channel(1), channel(2));
}

float TgCeil(float value) { return std::ceil(value); }
