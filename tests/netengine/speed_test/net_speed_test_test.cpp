#include "netengine/speed_test/net_speed_test.h"

#include <algorithm>
#include <atomic>

#include <gmock/gmock.h>

#include "common/event.h"
#include "simulator/faults/hang.h"
#include "simulator/line_server/line_server.h"
#include "tests/support/resource_counts.h"
#include "tests/support/speed_test_list.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using testing::ElementsAre;

constexpr DWORD kShortStepMs = 20;

// A flow section with nothing in it but a receive rate.
class RateSection {
 public:
  RateSection() {
    presence_.CreateNamed(nullptr, kFlowPresenceEventName, true);
    layout().header.block_offset = offsetof(Layout, block);
  }

  void Publish(uint32_t rate) { layout().block.totals.cur[kFlowReceived] = rate; }

 private:
  struct Layout {
    YFlowHeader header;
    YFlowBlock block;
  };

  Layout& layout() { return *static_cast<Layout*>(view_.get()); }

  UniqueHandle mapping_{CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                           sizeof(Layout), kFlowSectionName)};
  UniqueView view_{MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, 0)};
  YEvent presence_;
};

// Says what it was told, and ignores the rates.
class QuietCallback final : public INetworkEngine::ISpeedTest::ICallback {
 public:
  void OnStarted() override { calls += "started "; }
  void OnProgress(int, uint32_t) override { ++reports; }
  void OnFinished() override { calls += "finished "; }
  void OnFailed() override { calls += "failed "; }

  std::string calls;
  std::atomic<int> reports = 0;
};

// The downloads are real, but the rates are scripted: each progress report publishes the next one.
class NetSpeedTest : public testing::Test, public INetworkEngine::ISpeedTest::ICallback {
 protected:
  NetSpeedTest() { test::PointSpeedTestAt(server_->port()); }

  void OnStarted() override { calls_ += "started "; }
  void OnFailed() override { calls_ += "failed "; }
  void OnFinished() override { calls_ += "finished "; }

  void OnProgress(int percent, uint32_t rate) override {
    EXPECT_EQ(rate, RateAt(percents_.size()));
    percents_.push_back(percent);
    section_.Publish(RateAt(percents_.size()));
    ++reports_;
  }

  uint32_t RateAt(size_t step) const { return rates_[std::min(step, rates_.size() - 1)]; }

  void Script(std::vector<uint32_t> rates) {
    rates_ = std::move(rates);
    section_.Publish(rates_.front());
    calls_.clear();
    percents_.clear();
  }

  void Run(YNetSpeedTest& speed_test, std::vector<uint32_t> rates) {
    Script(std::move(rates));
    ASSERT_TRUE(speed_test.Start(this));
    ASSERT_TRUE(test::WaitUntil([&] { return speed_test.IsIdle(); }));
  }

  const std::unique_ptr<sim::LineServer> server_ =
      sim::LineServer::Start(sim::LineServer::kAnyPort, 1'000'000);
  RateSection section_;
  YNetUserStore store_{[] { return NetworkIdentity{L"10.0.0.1", L"lan"}; }};
  std::vector<uint32_t> rates_;
  std::string calls_;
  std::vector<int> percents_;
  std::atomic<int> reports_ = 0;
};

TEST_F(NetSpeedTest, EndsOnceTheRateHasSettledAndSavesIt) {
  YNetSpeedTest speed_test{store_, kShortStepMs};
  EXPECT_TRUE(speed_test.NeedTest());
  store_.SetLine({0, L"1.2.3.4", L"Carrier", true});
  EXPECT_FALSE(speed_test.NeedTest());
  EXPECT_TRUE(speed_test.IsEnvironmentChanged());
  EXPECT_EQ(speed_test.GetIP(), L"1.2.3.4");
  EXPECT_EQ(speed_test.GetISP(), L"Carrier");

  Run(speed_test, {900'000, 103'000, 99'000, 101'000, 98'000, 100'000});
  EXPECT_EQ(calls_, "started finished ");
  EXPECT_THAT(percents_, ElementsAre(0, 6, 13, 20, 26, 33));
  EXPECT_EQ(speed_test.GetBandwidth(), 103'000u);
  EXPECT_EQ(store_.line(), (SavedLine{103'000, L"", L"", false}));
  EXPECT_THAT(test::ReadStageFile(L"data\\netuser.ini"), testing::HasSubstr("10.0.0.1_lan=103000"));
}

TEST_F(NetSpeedTest, ARateThatKeepsRisingIsMeasuredToTheEnd) {
  std::vector<uint32_t> rates;
  for (uint32_t step = 0; step <= 20; ++step) rates.push_back(100'000 + step);
  YNetSpeedTest speed_test{store_, kShortStepMs};
  Run(speed_test, rates);
  EXPECT_EQ(percents_.size(), 16u);
  EXPECT_EQ(percents_.back(), 100);
  EXPECT_EQ(speed_test.GetBandwidth(), 100'014u);
}

TEST_F(NetSpeedTest, FailsOnMereNoiseAndKeepsTheSavedSpeed) {
  YNetSpeedTest speed_test{store_, kShortStepMs};
  Run(speed_test, {10'241});
  EXPECT_EQ(calls_, "started finished ");
  const int handles = test::CountKernelHandles();

  for (const uint32_t rate : {10'240, 0}) {
    Run(speed_test, {rate});
    EXPECT_EQ(calls_, "started failed finished ");
    EXPECT_EQ(speed_test.GetBandwidth(), 10'241u);
  }
  // The server may not have noticed yet that its clients have gone.
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountKernelHandles() <= handles; }));
}

TEST_F(NetSpeedTest, FailsWithoutTheDownloaderWhateverElseIsReceived) {
  test::DeleteStageFile(kDownloaderLibrary);
  YNetSpeedTest speed_test{store_, kShortStepMs};
  Run(speed_test, {500'000});
  EXPECT_EQ(calls_, "started failed finished ");
  EXPECT_EQ(speed_test.GetBandwidth(), 0u);
}

// One test's downloads stay stuck, and no test that follows, of this engine or another, adds any.
TEST_F(NetSpeedTest, FailsWhenTheDownloaderNeverReturnsAndThenAtOnceWithoutThreads) {
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, L"ytoolupd"));
  YNetSpeedTest speed_test{store_, kShortStepMs, /*give_up_ms=*/10};
  Run(speed_test, {500'000});
  EXPECT_EQ(calls_, "started failed finished ");
  const int threads = test::CountThreads();

  constexpr int kShows = 20;
  for (int show = 0; show < kShows; ++show) {
    Script({500'000});
    ASSERT_TRUE(speed_test.Start(this));
    EXPECT_EQ(calls_, "started failed finished ") << "show " << show;
    EXPECT_TRUE(speed_test.IsIdle());
  }
  {
    YNetSpeedTest other_engines{store_, kShortStepMs, /*give_up_ms=*/10};
    Script({500'000});
    ASSERT_TRUE(other_engines.Start(this));
    EXPECT_EQ(calls_, "started failed finished ");
  }
  EXPECT_LE(test::CountThreads(), threads);
  EXPECT_EQ(speed_test.GetBandwidth(), 0u);
  SetEnvironmentVariableW(sim::kHangVariable, nullptr);
}

// Busy is not stuck: another engine's test, whose downloads are under way, is no reason to fail.
TEST_F(NetSpeedTest, RunsBesideAnotherEnginesTestWhoseDownloadsAreUnderWay) {
  QuietCallback other_engines_panel;
  YNetSpeedTest other_engines{store_, INFINITE};
  Script({70'000});
  ASSERT_TRUE(other_engines.Start(&other_engines_panel));
  ASSERT_TRUE(test::WaitUntil(
      [&] { return other_engines_panel.reports == 1 && server_->bytes_served() > 0; }));

  YNetSpeedTest speed_test{store_, kShortStepMs};
  Run(speed_test, {900'000, 103'000, 99'000, 101'000, 98'000, 100'000});
  EXPECT_EQ(calls_, "started finished ");
  EXPECT_EQ(speed_test.GetBandwidth(), 103'000u);
  EXPECT_FALSE(other_engines.IsIdle());

  other_engines.Stop();
  ASSERT_TRUE(test::WaitUntil([&] { return other_engines.IsIdle(); }));
  EXPECT_EQ(other_engines_panel.calls, "started finished ");
}

TEST_F(NetSpeedTest, AStoppedTestKeepsItsHighestSample) {
  YNetSpeedTest speed_test{store_, INFINITE};
  Script({70'000, 90'000});
  speed_test.Start(this);
  ASSERT_TRUE(test::WaitUntil([&] { return reports_ == 1 && server_->bytes_served() > 0; }));
  EXPECT_FALSE(speed_test.IsIdle());

  speed_test.Stop();
  ASSERT_TRUE(test::WaitUntil([&] { return speed_test.IsIdle(); }));
  EXPECT_EQ(calls_, "started finished ");
  EXPECT_EQ(speed_test.GetBandwidth(), 70'000u);
}

TEST_F(NetSpeedTest, ARestartOrDestructionEndsATestOnAStalledLine) {
  QuietCallback second;

  server_->SetLineSpeed(0);
  Script({0});
  {
    YNetSpeedTest speed_test{store_, INFINITE};
    speed_test.Start(this);
    ASSERT_TRUE(test::WaitUntil([&] { return reports_ == 1; }));
    speed_test.Start(&second);
    EXPECT_EQ(calls_, "started failed finished ");
  }
  EXPECT_EQ(second.calls, "started failed finished ");
}

}  // namespace
