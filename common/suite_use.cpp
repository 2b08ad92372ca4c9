#include "common/suite_use.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

#include "common/exception_barrier.h"

namespace {

// Constant-initialised, so that a registration during static initialisation finds it ready.
constexpr size_t kMostReleases = 16;
constinit std::array<SuiteUse::Release, kMostReleases> releases{};
constinit std::atomic<size_t> registered{0};
constinit std::atomic<int> uses{0};

}  // namespace

bool SuiteUse::OnLastGone(Release release) noexcept {
  const size_t slot = registered++;
  if (slot < releases.size()) releases[slot] = release;
  return true;
}

SuiteUse::SuiteUse() noexcept { ++uses; }

SuiteUse::~SuiteUse() {
  if (--uses > 0) return;
  for (size_t slot = std::min(registered.load(), releases.size()); slot-- > 0;) {
    CatchAll(releases[slot]);
  }
}

int SuiteUse::count() noexcept { return uses; }
