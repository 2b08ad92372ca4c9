/*
 * Puts programs into the simulated engine, lets the list timer tick and compares the rows that the
 * page is told to insert or remove. Calls in the other direction, made as the page would make
 * them, fold groups and end programs or processes.
 */
#include "tests/flowpane/support/panel_fixture.h"

namespace test {
namespace {

using ProgramList = PanelFixture;

constexpr uint64_t kKb = 1024;

TEST_F(ProgramList, PushesOneRowForEachProgram) {
  engine.speed_test.bandwidth = 2048 * kKb;
  // A cap equal to the bandwidth, 2048, leaves the row's second flag false; the lower cap of 1024
  // sets it, as do an upload cap and an automatic one.
  engine.Add(10, {Process(1, 9000 * kKb)}, kStateUserCapped).download_cap = 2048 * kKb;
  engine.Add(11, {Process(2, 8000 * kKb)}, kStateUserCapped).download_cap = 1024 * kKb;
  engine.Add(12, {Process(3, 7000 * kKb)}, kStateUserCapped).upload_cap = 5 * kKb;
  engine.Add(13, {Process(4, 6000 * kKb)}, kStateAutoCapped).softid = 99;
  // The protected program comes first despite its low speed. Speeds are rounded down: 1023 gives 0
  // and 1024 gives 1.
  engine.Add(14, {Process(5, 1023, 1024)}, kStateProtected);
  engine.Add(15, {}).name = std::wstring(80, L'W');
  engine.Add(kOtherSoftwareId, {Process(6, 0)});
  // Without processes the system group gets no row, while the ordinary program 15 does.
  engine.Add(kSystemSoftwareId, {});
  Open();

  Call("cppsu_UnfoldState(1, 1, true)");
  Call("cppsu_UnfoldState(1, 14, true)");
  // Group 1 must stay unfolded when another group is folded; program 14 is sent as folded all the
  // same.
  Call("cppsu_UnfoldState(1, 61000093, false)");  // Folded by the page to make room.
  Tick(Tab::kListTimer);
  EXPECT_THAT(
      PageCalls(),
      ElementsAre("sqsu_EmptyList(1)", "sqsu_InsertItem(14, P14, false, false, 1, 2048, 0, 1)",
                  "sqsu_InsertItem(10, P10, false, false, 4, 2048, 9000, 0)",
                  "sqsu_InsertItem(11, P11, false, true, 4, 2048, 8000, 0)",
                  "sqsu_InsertItem(12, P12, false, true, 4, 2048, 7000, 0)",
                  "sqsu_InsertItem(99, P13, false, true, 2, 2048, 6000, 0)",
                  testing::HasSubstr("W..., false"),
                  "sqsu_InsertItem(1, P1, true, false, 0, 2048, 0, 0)", "sqsu_LayoutItems(false)",
                  "sqsu_RemoveNettabListLoading()"));

  Call("cppsu_UnfoldState(1, 1, false)");
  Tick(Tab::kListTimer);
  EXPECT_THAT(PageCalls(), Contains(StartsWith("sqsu_InsertItem(1, P1, false")));
}

TEST_F(ProgramList, RefreshesByItselfExceptUnderTheMouse) {
  Open();
  Call("SvgMouseActionOfList(true)");
  EXPECT_FALSE(IsRunning(Tab::kListTimer));
  Call("SvgMouseActionOfList(false)");
  // Read after the mouse has left, so that the wait sees a refresh made by the real timer.
  const int before = engine.refreshes;
  EXPECT_TRUE(WaitUntil([&] { return engine.refreshes > before; }));
}

TEST_F(ProgramList, RemovesTheRowOfAnEndedProgram) {
  engine.Add(7, {Process(70, 0)});
  Open();
  // An unknown id is still passed to the engine but removes no row.
  Call("SvgTerminateSoft(404)");
  Call("SvgTerminateSoft(7)");
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("TerminateSoft(404)", "TerminateSoft(7)"));
  EXPECT_THAT(PageCalls(), ElementsAre("sqsu_RemoveSoftItem(1, 7, 1)", "sqsu_LayoutItems(false)"));
}

TEST_F(ProgramList, RemovesEndedProcessesAndWithTheLastTheirGroup) {
  engine.Add(1, {Process(70, 30 * kKb, 3 * kKb), Process(71, 50 * kKb, 5 * kKb)});
  Open();
  Call("SvgTerminateSoftSubItem(1, 404)");
  // Process 71 is left, so the group's total becomes its 5 up and 50 down.
  Call("SvgTerminateSoftSubItem(1, 70)");
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("TerminateProcess(404)", "TerminateProcess(70)"));
  EXPECT_THAT(PageCalls(),
              ElementsAre("sqsu_RemoveSoftSubItem(1, 1, 70)",
                          "sqsu_UpdateSoftTotalSpeed(1, 1, 5, 50)", "sqsu_LayoutItems(false)"));

  // The last process takes the group with it, and its name can no longer be looked up.
  Call("SvgTerminateSoftSubItem(1, 71)");
  EXPECT_THAT(PageCalls(),
              ElementsAre("sqsu_RemoveSoftItem(1, 1, false)", "sqsu_LayoutItems(false)"));
  EXPECT_EQ(Call("CppGetSoftName(1)"), "");
}

}  // namespace
}  // namespace test
