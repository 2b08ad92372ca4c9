#include "netengine/speed_test/sample_window.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

// Both in proportion to the mean.
constexpr double kStableDeviation = 0.06;
constexpr double kResultCeiling = 1.1;

}  // namespace

void SampleWindow::Add(uint32_t sample) {
  samples_.push_back(sample);
  if (samples_.size() <= kSize) return;
  samples_.erase(samples_.begin());
  has_moved_ = true;
}

bool SampleWindow::IsStable() const {
  const bool rising = std::ranges::adjacent_find(samples_, std::greater_equal{}) == samples_.end();
  if (!has_moved_ || rising) return false;
  return std::ranges::all_of(samples_, [mean = Mean()](uint32_t sample) {
    return std::abs(sample - mean) <= kStableDeviation * mean;
  });
}

uint32_t SampleWindow::Result() const {
  const double mean = Mean();
  for (const uint32_t sample : samples_) {
    if (sample > mean && sample < kResultCeiling * mean) return sample;
  }
  return static_cast<uint32_t>(mean);
}

double SampleWindow::Mean() const {
  if (samples_.empty()) return 0;
  return std::accumulate(samples_.begin(), samples_.end(), 0.0) / samples_.size();
}
