#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

// The value syntax that all markup shares. Nothing here fails: what does not parse reads as 0.

// A colour that markup has not set.
inline constexpr COLORREF kTgNoColor = CLR_INVALID;

// `color`, or `fallback` when that is not set.
constexpr COLORREF TgColorOr(COLORREF color, COLORREF fallback) {
  return color != kTgNoColor ? color : fallback;
}

// As StrToIntA reads: an optional '-', then digits up to the first other character.
int TgParseInt(std::string_view text);

// As atoi reads: white space and a '+' may lead as well.
int TgParseLenientInt(std::string_view text);

// Keeps pixels far beyond any screen, yet so few that sums of them cannot overflow.
int TgClampLength(int64_t length);
inline int TgParseLength(std::string_view text) { return TgClampLength(TgParseInt(text)); }

// A pointer or a handle written as a decimal number, signed or not.
void* TgParseAddress(std::string_view text);

// One character that is no hex digit among the first `max_digits` makes the whole number 0.
uint32_t TgParseHex(std::string_view text, size_t max_digits = std::string_view::npos);

// RRGGBB. Each pair is read by itself; a bad or missing one counts 0.
COLORREF TgParseColor(std::string_view text);

// The smallest whole number that is not below the value.
float TgCeil(float value);
