#include "tgwin/lists/smooth_scroll.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "common/text.h"

namespace {

constexpr int kFullStep = 30;
constexpr int kShortestStep = 10;
constexpr int kBrakingDistance = 32;

int64_t SizeOf(int64_t distance) { return std::abs(distance); }

}  // namespace

bool TgSmoothScroll::HasArrived() const { return SizeOf(nScolled) >= SizeOf(nTotalScroll); }

int64_t TgSmoothScroll::Advance() {
  const int64_t direction = bAdd ? 1 : -1;
  const int64_t scrolled = nScolled + direction * nChange;
  const int64_t rest = SizeOf(nTotalScroll) - SizeOf(scrolled);
  const int64_t step = nChange + std::min<int64_t>(rest, 0);
  nScolled = static_cast<int>(std::clamp<int64_t>(scrolled, INT_MIN, INT_MAX));
  if (rest >= kBrakingDistance) {
    nChange = kFullStep;
  } else if (rest > 0) {
    nChange = std::max(static_cast<int>(rest / 2), kShortestStep);
  }
  return direction * step;
}

std::wstring TgSmoothScroll::Describe() const {
  return Format(L"nTotalScroll=%d, nScolled=%d, bAdd=%d, nChange=%d", nTotalScroll, nScolled, bAdd,
                nChange);
}
