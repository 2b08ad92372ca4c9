#include "common/suite_use.h"

#include <optional>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

namespace test {
namespace {

std::vector<int> released;

void ReleaseFirst() { released.push_back(1); }
void ReleaseSecond() { released.push_back(2); }

[[maybe_unused]] const bool first = SuiteUse::OnLastGone(&ReleaseFirst);
[[maybe_unused]] const bool second = SuiteUse::OnLastGone(&ReleaseSecond);

// Panels and engines come and go in any order, and again after the last one went.
TEST(SuiteUse, GivesBackWithTheLastUseEachTime) {
  for (int round = 0; round < 3; ++round) {
    std::optional<SuiteUse> panel;
    panel.emplace();
    {
      const SuiteUse engine;
      const SuiteUse other_panel;
      EXPECT_EQ(SuiteUse::count(), 3);
    }
    EXPECT_THAT(std::exchange(released, {}), testing::IsEmpty());
    panel.reset();
    EXPECT_EQ(SuiteUse::count(), 0);
    EXPECT_THAT(std::exchange(released, {}), testing::ElementsAre(2, 1)) << "round " << round;
  }
}

}  // namespace
}  // namespace test
