/*
 * Checks the engine that accepts starts, limits and modes but has no programs, traffic or mode to
 * show.
 */
#include "netengine/net_soft_empty.h"

#include <gtest/gtest.h>

#include "common/win/com_ptr.h"

TEST(NetSoftEmpty, ShowsNothingWhateverItIsTold) {
  const ComPtr<INetworkEngine> engine{new YNetSoftEmpty};
  EXPECT_TRUE(engine->Start());
  EXPECT_TRUE(engine->SetLimit(kOtherSoftwareId, 4096, kCapBoth));
  EXPECT_EQ(engine->SetMode(kModeGame), kModeNone);

  // Filled in beforehand, so the zeros prove that GetTotals wrote them.
  YCounters totals{1, 2, 3, 4};
  EXPECT_TRUE(engine->GetTotals(totals));
  EXPECT_EQ(totals, YCounters{});

  // Snapshot leaves the caller's map as it is, entry 7 included.
  std::map<int, YSoftInfo> programs{{7, {}}};
  EXPECT_EQ(engine->Snapshot(programs), kModeNone);
  EXPECT_EQ(programs.size(), 1u);
  EXPECT_EQ(engine->GetSpeedTest(), nullptr);
}
