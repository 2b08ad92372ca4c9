// What a user does with the panel, from the mouse to the monitor and back to the screen.

#include <algorithm>

#include "common/bundle.h"
#include "tests/support/stage.h"
#include "tests/support/suite_records.h"
#include "tests/system/system_test.h"

namespace test {
namespace {

using layout::Slider;
using layout::Tab;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr sim::Rates kBusy{300 * kKb, 50 * kKb};
// A rate of zero stands for no cap, not for a program that may send nothing.
constexpr sim::Rates kUncapped{};
constexpr char kTestReport[] = "pelmora_newnetteb_test";

using Journey = SystemTest;

// The one journey that does not call RememberLineSpeed, so opening the panel has to measure the
// line.
TEST_F(Journey, TheFirstStartMeasuresTheLineAndTheNextRemembersIt) {
  const uint32_t downloader = harness().StartProgram(L"heronget.exe", kBusy);
  ASSERT_TRUE(host().Open());
  // The mask is awaited before the traffic because it covers the list only while the measurement
  // runs.
  ASSERT_TRUE(Eventually([&] { return panel().IsListMasked(); }));
  ASSERT_TRUE(AwaitTraffic());
  EXPECT_TRUE(AwaitReport("pelmora_newnetteb_test action=0"));

  // How close it comes to the line's speed depends on the machine.
  const uint32_t measured = SavedLineSpeed();
  // The downloader alone draws 300 * kKb, so a lower result would have missed traffic that was
  // already on the line.
  EXPECT_GT(measured, kBusy.download);
  EXPECT_LT(measured, 2 * kLineSpeed);

  // The default mode leaves a downloader half of the line.
  EXPECT_TRUE(AwaitCaps(downloader, {.download = measured / 2}));
  EXPECT_TRUE(Eventually([&] { return panel().IsCapped(kFirstRow); }));

  ClosePanel();
  ASSERT_TRUE(OpenPanel());
  ClosePanel();
  // Counted after the second opening and closing, so a measurement repeated by the second start
  // would make it two.
  EXPECT_EQ(CountReports(kTestReport), 1);
  EXPECT_EQ(SavedLineSpeed(), measured);
}

TEST_F(Journey, ADraggedCapHoldsEveryProcessOfTheProgramUntilTheButtonLiftsIt) {
  RememberLineSpeed();
  // Two processes of one executable share a single row. A cap set on that row has to reach both,
  // and each gets the full figure rather than a share of it.
  const uint32_t browsers[] = {harness().StartProgram(L"pinesurf.exe", kBusy),
                               harness().StartProgram(L"pinesurf.exe", kBusy)};
  const uint32_t bystander = harness().StartProgram(L"syncagent.exe", kBusy);
  ASSERT_TRUE(OpenPanel() && AwaitTraffic());
  EXPECT_FALSE(panel().IsCapped(kFirstRow));

  const sim::PageDriver tip{OpenTip(kFirstRow)};
  ASSERT_TRUE(tip.window());
  // The slider is set once by dragging its knob and once, on the next line, by clicking its track.
  // Both ways have to end in a cap.
  tip.Drag(layout::Knob(Slider::kDownload, 100), layout::TrackPoint(Slider::kDownload, 50));
  tip.Click(layout::TrackPoint(Slider::kUpload, 25));
  ASSERT_TRUE(CloseTip());
  for (const uint32_t pid : browsers) {
    EXPECT_TRUE(AwaitCaps(pid, {PercentOfLine(50), PercentOfLine(25)}));
  }
  EXPECT_EQ(harness().CapsOf(bystander), kUncapped);
  ASSERT_TRUE(Eventually([&] { return panel().IsCapped(kFirstRow); }));

  // One click lifts the download and the upload cap together, for both processes.
  panel().Click(kFirstRow.cap_button());
  for (const uint32_t pid : browsers) EXPECT_TRUE(AwaitCaps(pid, kUncapped));
  EXPECT_TRUE(Eventually([&] { return !panel().IsCapped(kFirstRow); }));

  ClosePanel();
  EXPECT_EQ(CountReports("pelmora_newnetteb_limit bandwidth=46&limitaction=1&action=1"), 1);
  // Lifting the caps removes the program's entry instead of keeping one with zeros. The netmode 2
  // is the internet mode, which was never changed here.
  EXPECT_EQ(StoredRecord(), R"({"count":0,"netmode":2})");
}

TEST_F(Journey, ACapSlowsTheProgramInTheListAndTheSliderAtItsEndLiftsIt) {
  RememberLineSpeed();
  const uint32_t pid = harness().StartProgram(L"farmeet.exe", kBusy);
  ASSERT_TRUE(OpenPanel() && AwaitTraffic());

  const sim::PageDriver tip{OpenTip(kFirstRow)};
  ASSERT_TRUE(tip.window());
  tip.Drag(layout::Knob(Slider::kDownload, 100), layout::TrackPoint(Slider::kDownload, 50));
  ASSERT_TRUE(AwaitCaps(pid, {.download = PercentOfLine(50)}));
  // The drag has to start at 50, where the last one left the knob. At 100 the cap is gone
  // altogether, rather than set to the line's full speed.
  tip.Drag(layout::TrackPoint(Slider::kDownload, 50), layout::TrackPoint(Slider::kDownload, 100));
  EXPECT_TRUE(AwaitCaps(pid, kUncapped));
  ASSERT_TRUE(CloseTip());
  ASSERT_TRUE(Eventually([&] { return !panel().IsCapped(kFirstRow); }));

  // At its other end the slider leaves the program next to nothing.
  ASSERT_TRUE(OpenTip(kFirstRow));
  // The driver made for the first tip is used again, which relies on the tip keeping its window
  // between closing and opening.
  tip.Click(layout::TrackPoint(Slider::kDownload, 0));
  ASSERT_TRUE(CloseTip());
  // Zero would mean no cap, so the lowest position has to send some other small value.
  EXPECT_TRUE(Eventually([&] { return harness().CapsOf(pid).download != 0; }));
  EXPECT_TRUE(Eventually([&] { return !panel().ShowsTraffic(kFirstRow); }));
  EXPECT_TRUE(panel().IsListShown() && panel().IsCapped(kFirstRow));
}

TEST_F(Journey, EachModeBringsItsOwnCapsAndTakesAwayThoseOfTheLast) {
  // The percents follow the order of pids: downloader, player, cloud drive. A zero means that the
  // mode leaves the program uncapped. The firstmode is the number that the record stores as
  // netmode, such as 1 for the game mode. The lastmode does not give the mode just left in that
  // numbering: the first step leaves mode 2, yet its report says 3.
  constexpr struct {
    Tab tab;
    const char* report;
    uint32_t percents[3];  // Of the line, for the programs below.
  } kSteps[] = {
      {Tab::kGame, "firstmode=1&lastmode=3", {10, 20, 10}},
      {Tab::kDownload, "firstmode=3&lastmode=4", {0, 30, 0}},
      {Tab::kVideo, "firstmode=4&lastmode=2", {20, 0, 10}},
      {Tab::kInternet, "firstmode=2&lastmode=1", {50, 0, 0}},
  };
  RememberLineSpeed();
  const uint32_t pids[] = {harness().StartProgram(L"heronget.exe", kBusy),
                           harness().StartProgram(L"lumiplay.exe", kBusy),
                           harness().StartProgram(L"mistdrive.exe", kBusy)};
  ASSERT_TRUE(OpenPanel());

  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.report);
    ChooseMode(step.tab);
    ASSERT_TRUE(AwaitReport(std::string{"pelmora_newnetteb_mode "} + step.report));
    for (size_t i = 0; i < std::size(pids); ++i) {
      // A zero percentage asks for no cap, so a step also checks that the previous mode's cap was
      // taken away: the downloader goes from 10 percent in the game mode to none in the download
      // mode.
      ASSERT_TRUE(AwaitCaps(pids[i], {.download = PercentOfLine(step.percents[i])}));
    }
    // Counts the marked rows instead of naming them, so the order of the list does not matter. The
    // percents 10, 20, 10 call for three marked rows, and 0, 30, 0 for one.
    const auto marked_as_enforced = [&] {
      int capped_rows = 0;
      for (int row = 0; row < 3; ++row) capped_rows += panel().IsCapped(layout::RowFromTop(row));
      return capped_rows == 3 - std::ranges::count(step.percents, 0u);
    };
    EXPECT_TRUE(Eventually(marked_as_enforced));
    EXPECT_EQ(panel().ShownMode(), step.tab);
  }
}

TEST_F(Journey, EndsAProgramAndThenOneProcessOfAGroup) {
  RememberLineSpeed();
  const uint32_t browsers[] = {harness().StartProgram(L"pinesurf.exe", kBusy),
                               harness().StartProgram(L"pinesurf.exe", kBusy)};
  const uint32_t busy_stranger = harness().StartProgram(L"syncagent.exe", kBusy);
  // This name ends in the busy stranger's whole name, so ending programs by a loose comparison of
  // names would take this one too. It has to be still running at the end.
  const uint32_t quiet_stranger = harness().StartProgram(L"mysyncagent.exe");
  ASSERT_TRUE(OpenPanel() && AwaitTraffic());

  panel().Click(kFirstRow.close_button());
  for (const uint32_t pid : browsers) {
    ASSERT_TRUE(Eventually([&] { return !harness().IsRunning(pid); }));
  }

  // The strangers' group has moved up. Its busiest process comes first, and has to be seen there:
  // the others include whatever else runs on this desktop.
  panel().Click(kFirstRow.fold_button());
  // Serves twice: first to make sure that the busy process is in place before its button is
  // clicked, then to see its figures disappear.
  const auto shows_busy_process = [&] {
    return panel().HasInk(kFirstRow.leading_process_digits(0));
  };
  ASSERT_TRUE(Eventually(shows_busy_process));
  panel().Click(kFirstRow.process_close_button(0));
  EXPECT_TRUE(Eventually([&] { return !harness().IsRunning(busy_stranger); }));
  EXPECT_TRUE(
      Eventually([&] { return !shows_busy_process() && !panel().ShowsTraffic(kFirstRow); }));

  ClosePanel();
  EXPECT_TRUE(harness().IsRunning(quiet_stranger));
  // Both the whole program and the single process were ended by a click, yet just one report of
  // this form is expected.
  EXPECT_EQ(CountReports("pelmora_newnetteb_limit bandwidth=46&limitaction=0&action=0&version=2&"
                         "isshutclick=1"),
            1);
}

TEST_F(Journey, CapsAndModeAreThereAgainAfterARestart) {
  RememberLineSpeed();
  // Not const, because the program is started a second time below and gets a new process id.
  uint32_t pid = harness().StartProgram(L"farmeet.exe", kBusy);
  ASSERT_TRUE(OpenPanel() && AwaitTraffic());
  const sim::PageDriver tip{OpenTip(kFirstRow)};
  ASSERT_TRUE(tip.window());
  tip.Click(layout::TrackPoint(Slider::kDownload, 40));
  tip.Click(layout::TrackPoint(Slider::kUpload, 10));
  ASSERT_TRUE(CloseTip());
  ChooseMode(Tab::kGame);
  // The user's own caps, which have to survive the choice of the game mode made just before.
  const sim::Rates caps{PercentOfLine(40), PercentOfLine(10)};
  ASSERT_TRUE(AwaitCaps(pid, caps));

  // The whole machine starts anew, and the program only after the panel.
  ClosePanel();
  // Waiting for the module to be unloaded makes the next opening load it afresh, so the mode and
  // caps cannot come from memory left over from the first panel.
  ASSERT_TRUE(Eventually([] { return !GetModuleHandleW(L"flowpane.dll"); }));
  harness().KillProgram(pid);
  harness().StartMonitor();
  ASSERT_TRUE(OpenPanel());
  EXPECT_EQ(panel().ShownMode(), Tab::kGame);
  pid = harness().StartProgram(L"farmeet.exe", kBusy);
  // The caps were set on an earlier process, so finding them on the new id shows that they belong
  // to the program.
  EXPECT_TRUE(AwaitCaps(pid, caps));
  EXPECT_TRUE(Eventually([&] { return panel().IsCapped(kFirstRow); }));

  // Now only the host does, and finds the monitor still enforcing the caps.
  ClosePanel();
  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(Eventually([&] { return panel().IsCapped(kFirstRow); }));
  panel().Click(kFirstRow.cap_button());
  EXPECT_TRUE(AwaitCaps(pid, kUncapped));
}

TEST_F(Journey, AFailedSpeedTestShowsTheOffLinePageUntilARetrySucceeds) {
  RememberLineSpeed();
  harness().StartProgram(L"farmeet.exe", kBusy);
  ASSERT_TRUE(OpenPanel());

  // It also serves the speed test's files.
  harness().KillMonitor();
  panel().Click(layout::kSpeedTestButton);
  ASSERT_TRUE(Eventually([&] { return panel().IsOffLine(); }));
  // A failed test neither replaces the saved speed nor sends a test report, as the next line
  // checks.
  EXPECT_EQ(SavedLineSpeed(), kLineSpeed);
  EXPECT_EQ(CountReports(kTestReport), 0);

  RestartMonitor();
  panel().Click(layout::kRefreshLink);
  panel().LeaveList();
  ASSERT_TRUE(Eventually([&] { return panel().IsListMasked(); }));
  // The retry is reported as action=0, like the measurement at a first start, although the failed
  // test was started with the button.
  EXPECT_TRUE(AwaitReport("pelmora_newnetteb_test action=0"));
  EXPECT_TRUE(AwaitTraffic());
}

TEST_F(Journey, AMachineThatResolvesNoNameStaysOffLine) {
  // Too long for a name, so no name server is asked.
  constexpr size_t kImpossibleLength = 300;
  WriteSetting(L"probe_hosts", L"1", std::wstring(kImpossibleLength, L'x').c_str());
  // With a speed already saved, opening does not call for a measurement, so the off-line page here
  // does not come from a failed speed test.
  RememberLineSpeed();
  ASSERT_TRUE(host().Open());
  ASSERT_TRUE(AwaitReport("pelmora_newnetteb_source", 2));
  ASSERT_TRUE(Eventually([&] { return panel().IsOffLine(); }));

  // The line that offers the forum lies on a darker bar.
  const POINT on_the_bar{1, layout::kForumLink.y};
  // The colour is taken before the click and compared with itself afterwards, so the test does not
  // depend on particular shades.
  const COLORREF without_bar = panel().ColourAt(on_the_bar);
  panel().Click(layout::kRefreshLink);
  EXPECT_TRUE(Eventually([&] { return panel().ColourAt(on_the_bar) != without_bar; }));
  EXPECT_TRUE(panel().IsOffLine());
}

struct NavigationRecorder final : INavigateCallback {
  void OnNavigated(int result, IBundle*) override { calls.push_back(std::to_string(result)); }
  // Only notes the call and deletes nothing, because the recorder is a local variable of the test.
  // Keeping results and releases in one list lets the test check their order and number together.
  void Release() override { calls.push_back("released"); }

  std::vector<std::string> calls;
};

TEST_F(Journey, TheHostNavigatesBeforeAndAfterThePageIsReady) {
  RememberLineSpeed();
  const uint32_t downloader = harness().StartProgram(L"heronget.exe", kBusy);
  const uint32_t player = harness().StartProgram(L"lumiplay.exe", kBusy);
  YBundle request;
  request.SetString(L"#func#", L"show");
  request.SetInt(L"show", 1);
  request.SetInt(L"from", 5);
  request.SetString(L"cmd", L"game");
  request.SetInt(L"localid", sim::kGameId);

  NavigationRecorder recorder;
  // Another tab is put in front first, so that the request has to bring the network tab forward by
  // itself.
  host().SelectTab(L"another");
  ASSERT_TRUE(host().LoadTab() && host().CreateTab());
  // The page is not ready yet, so the request is queued and the callback is called later. The
  // recorder therefore has to outlive the wait below.
  EXPECT_EQ(host().tab()->Navigate(&request, nullptr, &recorder), kNavigationQueued);
  EXPECT_FALSE(IsWindowVisible(host().window()));
  EXPECT_TRUE(AwaitTraffic());
  EXPECT_THAT(recorder.calls, ElementsAre("0", "released"));
  EXPECT_THAT(host().TakeCommands(),
              Contains(sim::HostCommand{.function = L"Show", .name = L"nettab"}).Times(1));
  EXPECT_TRUE(AwaitReport("pelmora_newnetteb_source source=2"));
  EXPECT_EQ(panel().ShownMode(), Tab::kGame);
  EXPECT_TRUE(AwaitCaps(downloader, {.download = PercentOfLine(10)}));
  EXPECT_TRUE(AwaitCaps(player, {.download = PercentOfLine(20)}));

  // The program that is named is spared the mode's cap.
  request.SetString(L"cmd", L"download");
  request.SetInt(L"localid", sim::kVideoPlayerId);
  // With the page ready the request is carried out at once and the return value tells the result,
  // so no callback is passed. The download mode would otherwise hold the player to 30 percent.
  EXPECT_EQ(host().tab()->Navigate(&request, nullptr, nullptr), kNavigationDone);
  EXPECT_TRUE(AwaitCaps(player, kUncapped));
  EXPECT_TRUE(AwaitCaps(downloader, kUncapped));
  EXPECT_TRUE(Eventually([&] { return panel().ShownMode() == Tab::kDownload; }));

  // The host's choice of mode is not the user's.
  ClosePanel();
  EXPECT_THAT(StoredRecord(), HasSubstr(R"("netmode":2)"));
}

TEST_F(Journey, TheTitleMovesTheHostAndTheButtonsReachIt) {
  // The two distances differ, so a mix-up of the axes would show.
  constexpr POINT kShift{64, 40};
  RememberLineSpeed();
  ASSERT_TRUE(OpenPanel());

  panel().Drag(layout::kTitle, {layout::kTitle.x + kShift.x, layout::kTitle.y + kShift.y});
  EXPECT_TRUE(Eventually([&] {
    RECT bounds{};
    GetWindowRect(host().window(), &bounds);
    return bounds.left == sim::HostWindow::kDefaultPosition.x + kShift.x &&
           bounds.top == sim::HostWindow::kDefaultPosition.y + kShift.y;
  }));

  panel().Click(layout::kCloseButton);
  ASSERT_TRUE(Eventually([&] { return host().closed(); }));

  // The list catches up with what happened while it was away.
  harness().StartProgram(L"farmeet.exe", kBusy);
  // The tab is shown again without being created anew, so the program started in the meantime has
  // to turn up in the existing list.
  host().Show();
  EXPECT_TRUE(AwaitTraffic());

  panel().Click(layout::kFeedbackButton);
  EXPECT_TRUE(Eventually([&] { return host().feedback_window() != nullptr; }));
  EXPECT_EQ(host().tab()->GetRestoreFlag(), 0);
}

}  // namespace
}  // namespace test
