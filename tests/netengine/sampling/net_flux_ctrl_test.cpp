#include "netengine/sampling/net_flux_ctrl.h"

#include <atomic>

#include <gtest/gtest.h>

#include "netengine/engine_flags.h"
#include "simulator/monitor/command_channel.h"
#include "simulator/monitor/flow_publisher.h"
#include "tests/support/waiting.h"

namespace {

constexpr DWORD kFastPeriodMs = 10;
constexpr DWORD kQuietMs = 200;

struct CountingObserver final : INetFluxObserver {
  void OnFlux(std::span<const YFlowRecord>) override { ++samples; }
  std::atomic<int> samples = 0;
};

class NetFluxCtrl : public testing::Test {
 protected:
  NetFluxCtrl() {
    const YFlowRecord records[] = {sim::MakeFlowRecord(8, L"C:\\A.exe", {}, {.upload = 70}),
                                   sim::MakeFlowRecord(12, L"C:\\A.exe", {})};
    monitor_.Publish({.cur = {5}}, records);
  }

  // Leaves it unanswered.
  CapCommand AwaitCommand() {
    EXPECT_TRUE(channel_.requested().Wait(test::kPatienceMs));
    return channel_.Read().value_or(CapCommand{});
  }

  sim::FlowPublisher monitor_;
  sim::CommandChannel channel_;
  CountingObserver observer_;
};

TEST_F(NetFluxCtrl, SamplesEveryPeriodAndSendsNothingUntilCapsAreEnabled) {
  YNetFluxCtrl sampler{kFastPeriodMs};
  sampler.AddObserver(&observer_);
  EXPECT_TRUE(sampler.Start());
  sampler.SetDownloadLimit(L"c:\\a.exe", 500);
  ASSERT_TRUE(test::WaitUntil([&] { return observer_.samples > 12; }));
  EXPECT_EQ(sampler.last_totals().cur[kFlowReceived], 5u);
  EXPECT_FALSE(channel_.requested().Wait(0));

  sampler.RemoveObserver(&observer_);
  const int samples = observer_.samples;
  test::PumpFor(kQuietMs);
  EXPECT_EQ(observer_.samples, samples);
}

TEST_F(NetFluxCtrl, RepeatsACommandThatHadNoEffectAfterFiveQuietPeriods) {
  CapLiftedFlag = true;
  YNetFluxCtrl sampler{kFastPeriodMs, INFINITE};
  sampler.AddObserver(&observer_);
  sampler.AddObserver(&observer_);
  sampler.Start();
  sampler.EnableCaps();

  int samples[3];
  for (int& count : samples) {
    const CapCommand command = AwaitCommand();
    EXPECT_EQ(command.pid, 8u);
    EXPECT_EQ(command.upload, 0u);
    count = observer_.samples;
    if (&count == &samples[2]) CapLiftedFlag = false;
    channel_.Reply();
  }
  EXPECT_EQ(samples[2] - samples[1], 5);
}

TEST_F(NetFluxCtrl, AChangeWakesTheWorkerAndAnUnansweredCommandBlocksNoCaller) {
  YNetFluxCtrl sampler{INFINITE, INFINITE};
  sampler.Start();
  sampler.EnableCaps();
  sampler.SetDownloadLimit(L"c:\\a.EXE", 500);
  const CapCommand command = AwaitCommand();
  EXPECT_EQ(command.pid, 8u);
  EXPECT_EQ(command.download, 500u);
  EXPECT_EQ(command.upload, 70u);

  sampler.ClearDownloadLimit(L"c:\\a.exe");
  EXPECT_EQ(sampler.last_totals().cur[kFlowReceived], 5u);
  channel_.Reply();
  EXPECT_EQ(AwaitCommand().pid, 12u);
  channel_.Reply();
}

TEST_F(NetFluxCtrl, StopAbandonsAnUnansweredCommandAndTheRestOfThePass) {
  YNetFluxCtrl sampler{INFINITE, /*command_timeout_ms=*/INFINITE};
  sampler.Start();
  sampler.EnableCaps();
  sampler.SetDownloadLimit(L"c:\\a.exe", 500);
  EXPECT_EQ(AwaitCommand().pid, 8u);
  sampler.Stop();
  EXPECT_EQ(channel_.Read()->pid, 8u) << "the second process was tried as well";
}

}  // namespace
