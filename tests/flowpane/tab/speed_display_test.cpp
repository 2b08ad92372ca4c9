#include <limits>

#include "tests/flowpane/support/panel_fixture.h"

namespace test {
namespace {

using SpeedDisplay = PanelFixture;

TEST_F(SpeedDisplay, ShowingThePanelShowsTheStateOfTheLine) {
  const std::string bandwidth = "Cpp2SqSetBandwidth(4194304)";
  const struct {
    bool idle, needed, changed, connected;
    Lines calls;
    int starts;
  } cases[] = {{true, false, false, true, {bandwidth}, 0},
               {true, false, true, true, {"Cpp2SqNetworkEnvChanged()", bandwidth}, 0},
               {true, false, false, false, {bandwidth, "Cpp2SqSetNetOff()"}, 0},
               {true, true, true, true, {}, 1},
               {true, true, false, false, {"Cpp2SqSetNetOff()"}, 1},
               {false, true, true, false, {bandwidth}, 0}};
  Open();
  for (const auto& [idle, needed, changed, connected, calls, starts] : cases) {
    FakeEngine::SpeedTest& line = engine.speed_test;
    line.idle = idle;
    line.needed = needed;
    line.environment_changed = changed;
    line.connected = connected;
    line.starts = 0;
    panel->Activate(true);

    Lines expected = calls;
    expected.insert(expected.begin(), "Cpp2SqSetNetMode(internet)");
    expected.push_back("sqsu_EmptyList(0)");
    EXPECT_EQ(PageCalls(), expected);
    EXPECT_EQ(line.starts, starts);
  }
}

TEST_F(SpeedDisplay, FollowsATestToItsEnd) {
  Open();
  Call("CppClickCheckSpeed()");
  Call("CppClickCheckSpeed()");
  ASSERT_EQ(engine.speed_test.starts, 1);
  INetworkEngine::ISpeedTest::ICallback& callback = *engine.speed_test.callback;

  Send(Tab::kTestProgressMessage, 0, 999);
  callback.OnStarted();
  EXPECT_THAT(PageCalls(), IsEmpty()) << "the test's thread must only post";
  PumpMessages();
  EXPECT_TRUE(IsRunning(Tab::kTestTimer));
  Tick(Tab::kTestTimer);
  callback.OnProgress(40, 123456);
  PumpMessages();
  Tick(Tab::kTestTimer);
  callback.OnFinished();
  PumpMessages();
  EXPECT_THAT(PageCalls(), ElementsAre("Cpp2SqStartTestSpeed()", "sqsu_ShowMaskMode(true)",
                                       "Cpp2SqSetSpeedNum(0)", "Cpp2SqSetSpeedNum(123456)",
                                       "Cpp2SqEndTestSpeed()"));
  EXPECT_FALSE(IsRunning(Tab::kTestTimer));
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetMode(2)"));
  EXPECT_THAT(TakeSentReports(), ElementsAre("pelmora_newnetteb_test action=1&version=1"));

  Call("CppClickCheckSpeed()");
  callback.OnFailed();
  callback.OnFinished();
  PumpMessages();
  EXPECT_THAT(PageCalls(), ElementsAre("Cpp2SqErrorEndTestSpeed()", "Cpp2SqSetNetOff()"));
  EXPECT_THAT(engine.TakeCalls(), IsEmpty());

  callback.OnFinished();
  PumpMessages();
  EXPECT_THAT(TakeSentReports(), ElementsAre("pelmora_newnetteb_test action=0&version=1"));
}

TEST_F(SpeedDisplay, ARetryTestsOnlyWhenTheMachineIsOnLine) {
  Open();
  for (const int connected : {0, 1}) {
    engine.speed_test.connected = connected;
    Call("CppNetRefresh()");
    EXPECT_THAT(PageCalls(),
                ElementsAre("Cpp2SqSetNetRefreshResult(" + std::to_string(connected) + ")"));
    EXPECT_EQ(engine.speed_test.starts, connected);
  }
}

TEST_F(SpeedDisplay, ShowsSpeedsFromOutsideExceptDuringATest) {
  Open();
  Send(1124, 0, 12345);
  Send(1124, 0, std::numeric_limits<int>::max());
  engine.speed_test.idle = false;
  Send(1124, 0, 100);
  EXPECT_THAT(PageCalls(),
              ElementsAre("Cpp2SqSetDownloadSpeed(126412)", "Cpp2SqSetDownloadSpeed(2147483647)"));
}

}  // namespace
}  // namespace test
