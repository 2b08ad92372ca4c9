#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/scope_exit.h"
#include "common/settings.h"
#include "netengine/engine_flags.h"
#include "netengine/network/net_check.h"
#include "simulator/faults/hang.h"
#include "tests/flowpane/support/panel_fixture.h"
#include "tests/support/stage.h"

namespace test {
namespace {

class SpeedCaps : public PanelFixture {
 protected:
  SpeedCaps() {
    engine.Add(5, {Process(50, 0)});
    engine.Add(7, {Process(70, 0)});
  }

  void Slide(const std::string& direction, int value) {
    Evaluate(panel->tip(), "YNetDragLimitTip().Svg2CppSetNew" + direction + "LimitSpeed(" +
                               std::to_string(value) + ")");
  }

  // Shown with the record saved, and with the calls that showing made taken.
  void ShowWithRecord(const std::string& record) {
    StoreRecord(record);
    Open();
    panel->Activate(true);
    engine.TakeCalls();
  }

  void Count(int ticks) {
    while (ticks-- > 0) Tick(Tab::kReleasedLabelTimer);
  }
};

TEST_F(SpeedCaps, TheTipOpensAboveTheButtonAndClosesWithTheFocus) {
  engine.programs[7].download_cap = 512 * 1024;
  Open();
  const YLmWin& tip = panel->tip();
  Call("SvgShowBNetLimitDlg(404, 7, 156, 300)");
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_TRUE(IsRunning(Tab::kListTimer));

  Call("SvgShowBNetLimitDlg(7, -7, 156, 300)");
  EXPECT_TRUE(tip.IsVisible());
  Call("SvgMouseActionOfList(false)");
  EXPECT_FALSE(IsRunning(Tab::kListTimer));
  RECT rect{};
  tip.GetWindowRect(&rect);
  OffsetRect(&rect, -host.kDefaultPosition.x, -host.kDefaultPosition.y);
  EXPECT_THAT(rect, testing::FieldsAre(153 - 164, 200, 153 + 164, 304));
  EXPECT_THAT(PageCalls(tip), testing::IsSupersetOf({"Cpp2SvgSetMaxSpeed(4096, 4096)",
                                                     "Cpp2SvgSetLimitSpeed(4096, 512)",
                                                     "Cpp2SvgUpdateScrollPos()"}));

  Send(WM_LBUTTONDOWN);
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_TRUE(IsRunning(Tab::kListTimer));
  EXPECT_THAT(PageCalls(),
              ElementsAre("sqsu_SetNormalTipVisible(7, false)", "sqsu_SetPngOpacityBack()"));

  Call("SvgShowBNetLimitDlg(5, 0, 0, 0)");
  const HWND tip_window = tip.window();
  panel->Destroy();
  EXPECT_FALSE(IsWindow(tip_window));
}

TEST_F(SpeedCaps, ATipClosedWithTheKeyboardOpensAgain) {
  Open();
  const YLmWin& tip = panel->tip();
  Call("SvgShowBNetLimitDlg(7, 0, 0, 0)");
  SendMessageW(tip.window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_TRUE(IsRunning(Tab::kListTimer));

  Call("SvgShowBNetLimitDlg(5, 0, 0, 0)");
  EXPECT_TRUE(tip.IsVisible());
}

TEST_F(SpeedCaps, ASliderCapsBelowItsMaximumAndLiftsAtIt) {
  const struct {
    const char* direction;
    int value;
    const char* command;
    const char* uncapped;
    const char* listed_cap;
  } cases[] = {{"Upload", 300, "SetLimit(7, 307200, 0x10)", "false", "0"},
               {"Upload", 4096, "RemoveLimit(7, 0x10)", "true", "0"},
               {"Download", 5'000'000, "SetLimit(7, 4294967295, 0x01)", "false", "4194303"},
               {"Upload", 4096, "RemoveLimit(7, 0x10)", "false", "4194303"},
               {"Download", 4096, "RemoveLimit(7, 0x01)", "true", "0"},
               {"Download", 64, "SetLimit(7, 65536, 0x01)", "false", "64"}};
  Open();
  Slide("Upload", 1);
  EXPECT_THAT(engine.TakeCalls(), IsEmpty()) << "the tip is for no program yet";

  Call("SvgShowBNetLimitDlg(7, 0, 0, 0)");
  for (const auto& [direction, value, command, uncapped, listed_cap] : cases) {
    Slide(direction, value);
    EXPECT_THAT(engine.TakeCalls(), ElementsAre(command));
    EXPECT_THAT(PageCalls(),
                ElementsAre(std::string{"sqsu_SetNormalTipVisible(7, "} + uncapped + ")"));
    EXPECT_EQ(Call("CppGetSoftLimitSpeed(7)"), listed_cap);
  }
  // The upload slider was left at its maximum, which is no cap: the next run's line may be faster.
  Close();
  EXPECT_EQ(StoredRecord(),
            R"({"count":1,"netmode":2,"soft":[{"downspeed":64,"softid":7,"upspeed":0}]})");
}

TEST_F(SpeedCaps, ALiftedCapIsLabelledForFourTicks) {
  Open();
  EXPECT_FALSE(CapLiftedFlag);
  Call("SvgResetSpeedLimit(7)");
  EXPECT_TRUE(CapLiftedFlag);
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("RemoveLimit(7, 0x11)"));
  EXPECT_THAT(PageCalls(), ElementsAre("sqsu_SetLimitButton(1, 7, 已解除)"));

  Count(1);
  Call("SvgResetSpeedLimit(5)");
  Call("SvgResetSpeedLimit(7)");
  PageCalls();
  Count(2);
  EXPECT_THAT(PageCalls(), IsEmpty());
  Count(1);
  EXPECT_THAT(PageCalls(), ElementsAre("sqsu_SetLimitButton(1, 7, 点此限速)"));
  EXPECT_TRUE(IsRunning(Tab::kReleasedLabelTimer));
  Count(1);
  EXPECT_THAT(PageCalls(), ElementsAre("sqsu_SetLimitButton(1, 5, 点此限速)"));
  EXPECT_FALSE(IsRunning(Tab::kReleasedLabelTimer));

  Call("SvgResetSpeedLimit(7)");
  Call("SvgShowBNetLimitDlg(7, 0, 0, 0)");
  Slide("Download", 10);
  EXPECT_FALSE(IsRunning(Tab::kReleasedLabelTimer));
  PageCalls();
  Count(4);
  EXPECT_THAT(PageCalls(), IsEmpty());
}

TEST_F(SpeedCaps, SavedCapsAreAppliedOnceWhenTheirProgramIsListed) {
  StoreRecord(R"({"count":2,"netmode":3,"soft":[{"softid":8,"upspeed":10,"downspeed":20},)"
              R"({"softid":9,"upspeed":0,"downspeed":30}]})");
  Open();
  panel->Activate(true);
  EXPECT_THAT(PageCalls(), Contains("Cpp2SqSetNetMode(download)"));
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetBackground(0)"));

  engine.Add(8, {Process(80, 1)});
  engine.Add(9, {Process(90, 0)});
  Tick(Tab::kListTimer);
  Tick(Tab::kListTimer);
  EXPECT_THAT(engine.TakeCalls(),
              ElementsAre("SetLimit(8, 10240, 0x10)", "SetLimit(8, 20480, 0x01)",
                          "SetLimit(9, 30720, 0x01)"));

  Call("SvgResetSpeedLimit(8)");
  Call("CppSetNetMode(\"video\")");
  Close();
  EXPECT_EQ(StoredRecord(),
            R"({"count":1,"netmode":4,"soft":[{"downspeed":30,"softid":9,"upspeed":0}]})");
}

// The rows hold still under the mouse and while the tip is open, from the moment the panel is shown
// if the mouse rests there. A tick of their own shows a line state that the connectivity probe
// gives late, and nothing more: saved caps go out at the first refresh that lists their program,
// once the rows move again.
TEST_F(SpeedCaps, WhileTheRowsHoldStillOnlyALateLineStateIsShown) {
  // Too long for a name, so that no resolver is asked.
  const std::wstring impossible_host(300, L'x');
  WriteSetting(L"probe_hosts", L"1", impossible_host.c_str());
  ShowWithRecord(R"({"count":2,"netmode":2,"soft":[{"softid":8,"upspeed":10,"downspeed":0},)"
                 R"({"softid":9,"upspeed":0,"downspeed":30}]})");
  ASSERT_EQ(GetSettings().probe_hosts, std::vector{impossible_host});
  PageCalls();
  Call("SvgMouseActionOfList(true)");
  EXPECT_FALSE(IsRunning(Tab::kListTimer));
  ASSERT_TRUE(IsRunning(Tab::kHeldRowsTimer));
  engine.speed_test.connected = false;
  engine.Add(8, {Process(80, 0)});
  Tick(Tab::kHeldRowsTimer);
  EXPECT_THAT(PageCalls(), IsEmpty());

  YNetCheck& probe = YNetCheck::Instance();
  probe.Start();
  const ScopeExit stop_probe{[&] { probe.Stop(); }};
  ASSERT_FALSE(probe.WaitResult());
  Tick(Tab::kHeldRowsTimer);
  EXPECT_THAT(PageCalls(), ElementsAre("Cpp2SqSetNetOff()"));
  EXPECT_FALSE(IsRunning(Tab::kHeldRowsTimer));
  EXPECT_THAT(engine.TakeCalls(), IsEmpty());

  Call("SvgMouseActionOfList(false)");
  Tick(Tab::kListTimer);
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetLimit(8, 10240, 0x10)"));

  // Nothing is owed to the page any more, so holding the rows starts no tick.
  Call("SvgShowBNetLimitDlg(7, 0, 0, 0)");
  EXPECT_FALSE(IsRunning(Tab::kListTimer));
  EXPECT_FALSE(IsRunning(Tab::kHeldRowsTimer));
  engine.Add(9, {Process(90, 0)});
  Tick(Tab::kHeldRowsTimer);
  EXPECT_THAT(engine.TakeCalls(), IsEmpty());
  Send(WM_LBUTTONDOWN);
  EXPECT_TRUE(IsRunning(Tab::kListTimer));
  PageCalls();
  Tick(Tab::kListTimer);
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetLimit(9, 30720, 0x01)"));
  EXPECT_THAT(PageCalls(), Contains(StartsWith("sqsu_InsertItem(9")));
}

// The list may show a program that the engine no longer knows by the time its saved caps go out,
// as when its process has just been filed under another program. The caps are then still owed, and
// a later refresh that lists the program pays them, once; what the user chooses afterwards stays.
TEST_F(SpeedCaps, SavedCapsThatTheEngineRefusedAreAppliedByALaterRefresh) {
  ShowWithRecord(R"({"count":2,"netmode":2,"soft":[{"softid":8,"upspeed":10,"downspeed":20},)"
                 R"({"softid":9,"upspeed":0,"downspeed":30}]})");

  engine.Add(8, {Process(80, 1)});
  engine.Add(9, {Process(90, 0)});
  engine.unknown = {8};
  const Lines capping_8 = {"SetLimit(8, 10240, 0x10)", "SetLimit(8, 20480, 0x01)"};
  Tick(Tab::kListTimer);
  EXPECT_THAT(engine.TakeCalls(),
              ElementsAre(capping_8[0], capping_8[1], "SetLimit(9, 30720, 0x01)"));
  Tick(Tab::kListTimer);
  EXPECT_EQ(engine.TakeCalls(), capping_8);

  engine.unknown.clear();
  Tick(Tab::kListTimer);
  EXPECT_EQ(engine.TakeCalls(), capping_8);
  Tick(Tab::kListTimer);
  EXPECT_THAT(engine.TakeCalls(), IsEmpty());

  Call("SvgShowBNetLimitDlg(8, 0, 0, 0)");
  Slide("Download", 64);
  Tick(Tab::kListTimer);
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetLimit(8, 65536, 0x01)"));
  Close();
  EXPECT_EQ(StoredRecord(),
            R"({"count":2,"netmode":2,"soft":[{"downspeed":64,"softid":8,"upspeed":10},)"
            R"({"downspeed":30,"softid":9,"upspeed":0}]})");
}

// The float window gives the record only after Create stopped waiting for it. Its caps reach the
// programs listed by then at once, since no refresh may come for a while (none does here), and
// only once.
TEST_F(SpeedCaps, ALateRecordCapsTheProgramsListedAlready) {
  StoreRecord(R"({"count":1,"netmode":3,"soft":[{"softid":8,"upspeed":10,"downspeed":20}]})");
  engine.Add(8, {Process(80, 1)});
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kStallVariable, L"yplinqn"));
  const ScopeExit answer{[] { SetEnvironmentVariableW(sim::kStallVariable, nullptr); }};
  Open();
  EXPECT_THAT(engine.TakeCalls(), IsEmpty());

  SetEnvironmentVariableW(sim::kStallVariable, nullptr);
  Lines calls;
  ASSERT_TRUE(WaitUntil([&] {
    std::ranges::move(engine.TakeCalls(), std::back_inserter(calls));
    return calls.size() >= 3;
  }));
  EXPECT_THAT(calls,
              ElementsAre("SetLimit(8, 10240, 0x10)", "SetLimit(8, 20480, 0x01)", "SetMode(3)"));
  Tick(Tab::kListTimer);
  EXPECT_THAT(engine.TakeCalls(), Not(Contains(StartsWith("SetLimit"))));
}

TEST_F(SpeedCaps, ARecordWithoutAModeGivesTheEngineTheDefault) {
  StoreRecord("{}");
  Open();
  panel->Activate(true);
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetMode(2)", "SetBackground(0)"));
  EXPECT_THAT(PageCalls(), Contains("Cpp2SqSetNetMode(internet)"));
}

}  // namespace
}  // namespace test
