#include "flowpane/caps/released_labels.h"

std::vector<int> ReleasedLabels::Tick() {
  std::vector<int> expired;
  for (auto& [softid, remaining_ms] : remaining_ms_) {
    remaining_ms -= kTickMs;
    if (remaining_ms <= 0) expired.push_back(softid);
  }
  for (const int softid : expired) Remove(softid);
  return expired;
}
