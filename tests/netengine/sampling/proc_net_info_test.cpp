#include "netengine/sampling/proc_net_info.h"

#include <gtest/gtest.h>

#include "simulator/monitor/flow_publisher.h"

TEST(ProcNetInfo, HoldsExactlyTheLatestSample) {
  YProcNetInfo info;
  const YFlowRecord sample[] = {
      sim::MakeFlowRecord(8, L"c:\\old.exe", {1, 2}),
      sim::MakeFlowRecord(0x4141, std::wstring(MAX_PATH, L'X'), {}),
      sim::MakeFlowRecord(8, L"C:\\App.EXE", {3, 4}),
  };
  info.OnFlux(sample);

  YProcNetRecord record;
  ASSERT_TRUE(info.GetRecord(0x4141, record));
  EXPECT_EQ(record.image_path, std::wstring(MAX_PATH, L'x')) << "a path without a terminator";
  ASSERT_TRUE(info.GetRecord(8, record));
  EXPECT_EQ(record.image_path, L"c:\\app.exe");
  EXPECT_EQ(record.counters, sample[2].counters);

  info.OnFlux({});
  EXPECT_FALSE(info.GetRecord(8, record));
  EXPECT_EQ(record.pid, 8u);
}
