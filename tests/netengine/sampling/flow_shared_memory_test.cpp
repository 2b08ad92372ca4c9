#include "netengine/sampling/flow_shared_memory.h"

#include <atomic>
#include <optional>

#include <gtest/gtest.h>

#include "common/thread.h"
#include "simulator/monitor/flow_publisher.h"
#include "tests/support/resource_counts.h"

namespace {

class FlowSharedMemory : public testing::Test {
 protected:
  bool Read(FlowView view = kEngineView) { return flow_.ReadView(view, totals_, &records_); }

  void ExpectFailedRead() {
    totals_.cur.fill(1);
    records_.resize(1);
    EXPECT_FALSE(Read());
    EXPECT_EQ(totals_, YFlowTotals{});
    EXPECT_TRUE(records_.empty());
  }

  YFlowSharedMemory& flow_ = YFlowSharedMemory::Instance();
  std::optional<sim::FlowPublisher> monitor_{std::in_place};
  YFlowTotals totals_;
  std::vector<YFlowRecord> records_;
};

TEST_F(FlowSharedMemory, AppliesTheViewAndAnnouncesIt) {
  YFlowRecord records[2];
  records[0].counters = {.cur = {900, 0, 5, 0}, .base = {100, 0, 5, 0}};
  records[1].counters = {.cur = {50, 700, 6, 9}, .base = {100, 200, 5, 9}, .extra = {1, 2, 3, 4}};
  monitor_->Publish({.cur = {1001, 30, 0, 0}, .base = {600, 20, 1, 0}, .extra = {400, 11, 0, 0}},
                    records);
  const sim::SharedMemory<uint32_t> announced{L"{0D0E6E32-68D7-4072-9B4F-F73CF34B78F2}_flow"};

  ASSERT_TRUE(Read(kEngineView));
  EXPECT_EQ(*announced, 1u);
  EXPECT_EQ(totals_.cur, (YFlowCounters{401, 10, 0, 0}));
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0].counters,
            (YFlowTotals{.cur = {0, 500, 1, 0}, .base = {100, 200, 5, 9}, .extra = {1, 2, 3, 4}}));

  ASSERT_TRUE(flow_.ReadView(kSpeedTestView, totals_));
  EXPECT_EQ(*announced, 6u);
  EXPECT_EQ(totals_.cur[kFlowReceived], 1u);
  EXPECT_EQ(totals_.cur[kFlowSent], 0u);
}

TEST_F(FlowSharedMemory, TakesTwoHundredRecordsAndNoMore) {
  std::vector records(200, sim::MakeFlowRecord(8, L"a.exe", {}));
  monitor_->Publish({.cur = {5}}, records);
  ASSERT_TRUE(Read());
  EXPECT_EQ(records_.size(), 200u);

  records.push_back(records[0]);
  monitor_->Publish({.cur = {5}}, records);
  ExpectFailedRead();
  EXPECT_TRUE(flow_.ReadView(kSpeedTestView, totals_)) << "it asks for no records";
}

TEST_F(FlowSharedMemory, ForgetsADeadMonitorsFiguresAndFindsTheNextOne) {
  monitor_->Publish({.cur = {5}}, {});
  ASSERT_TRUE(Read());
  monitor_.reset();
  ExpectFailedRead();

  monitor_.emplace().Publish({.cur = {6}}, {});
  ASSERT_TRUE(Read());
  EXPECT_EQ(totals_.cur[kFlowReceived], 6u);
}

TEST_F(FlowSharedMemory, ClosesAtTheLastReleaseOnlyWhenTheMonitorIsGone) {
  YFlowSharedMemory::Token first;
  YFlowSharedMemory::Token second;
  flow_.AddRef(first);
  ASSERT_EQ(flow_.OpenIfPresent(), S_OK);
  flow_.Release(first);
  EXPECT_TRUE(flow_.IsOpen());

  flow_.AddRef(first);
  flow_.AddRef(second);
  monitor_.reset();
  flow_.Release(first);
  flow_.Release(first);
  flow_.ReleaseIfHeld(first);
  EXPECT_TRUE(flow_.IsOpen());
  flow_.ReleaseIfHeld(second);
  EXPECT_FALSE(flow_.IsOpen());
}

TEST_F(FlowSharedMemory, AFailedOpenKeepsNothing) {
  // An event of that name keeps the view-type mapping from being made.
  UniqueHandle obstacle{CreateEventW(nullptr, FALSE, FALSE, kFlowViewTypeName)};
  EXPECT_EQ(flow_.Open(), E_FAIL);
  const int handles = test::CountKernelHandles();
  ExpectFailedRead();
  EXPECT_EQ(test::CountKernelHandles(), handles);

  obstacle.reset();
  EXPECT_TRUE(Read());
}

TEST_F(FlowSharedMemory, NeverSeesHalfOfAPublication) {
  std::atomic<uint32_t> publications = 0;
  std::atomic<bool> done = false;
  UniqueHandle writer = StartThread([&] {
    for (uint32_t round = 1; !done; publications = round++) {
      monitor_->Publish({.cur = {round}},
                        std::vector(kMostFlowRecords, sim::MakeFlowRecord(round, L"a.exe", {})));
    }
    return 0u;
  });
  int torn = 0;
  for (int reads = 0; reads < 300 || publications < 300;) {
    if (!Read()) continue;
    ++reads;
    for (const YFlowRecord& record : records_) torn += record.pid != totals_.cur[kFlowReceived];
  }
  done = true;
  JoinThread(writer);
  EXPECT_EQ(torn, 0);
}

}  // namespace
