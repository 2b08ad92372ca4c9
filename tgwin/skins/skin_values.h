#pragma once

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "tgwin/core/attributes.h"

// A length or an offset in an image. It is kept between 0 and the largest size of a picture, so
// that sums of a few of them cannot overflow.
inline TgEffect AsImageLength(int& field) {
  static constexpr int kLongest = 32767;
  return AsParsed(field,
                  [](std::string_view text) { return std::clamp(TgParseInt(text), 0, kLongest); });
}
