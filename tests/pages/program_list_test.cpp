/*
 * Tests the program list as a user and the module meet it: what rows show, folding, scrolling,
 * ending programs and processes, speed caps, and refreshes that reuse rows. The fixture removes
 * the loading animation, defines the script helpers Fill and Process, and moves the pointer into
 * the list, so that each test starts from an empty list with the pointer already reported inside.
 * Tests fill the list, click or scroll, and compare the texts, the positions and the calls that
 * reached the module. A row is 56 pixels high and each unfolded process adds 30.
 */
#include <string>

#include "simulator/panel_driver/panel_layout.h"
#include "tests/pages/page_test.h"
#include "tests/support/waiting.h"

namespace {

namespace layout = sim::layout;
using layout::RowFromTop;
using testing::EndsWith;
using testing::HasSubstr;

class ProgramList : public test::PageTest {
 protected:
  void SetUp() override {
    OpenPanel();
    Do(R"(
        sqsu_RemoveNettabListLoading();
        // Programs 1 to `count`, as the module's refresh sends them.
        ::Fill <- function(count, keep_position = 0, unfolded = 0) {
          sqsu_EmptyList(keep_position);
          for (local id = 1; id <= count; id++) {
            sqsu_InsertItem(id, "P" + id, id == unfolded, false, 0, 2560, 20, 10);
          }
          sqsu_LayoutItems(false);
        };
        ::Process <- @(pid, killable = 1)
            {softname = pid + ".exe", proID = pid, reves = 3, sends = 4, isKillable = killable};)");
    // Entering the list is reported to the module. Taking that call here keeps it out of the calls
    // that the tests expect.
    MoveTo(RowFromTop(0).blank());
    EXPECT_EQ(TakeCalls(), "SvgMouseActionOfList(true)");
  }

  static std::string RowId(int id) { return "softitem_1_" + std::to_string(id); }
  std::string Row(int id) { return Texts(RowId(id)); }
  int RowY(int id) { return std::stoi(Attribute(RowId(id), "translate-y")); }
  // The view moves up as the list scrolls down, so the sign is turned round.
  double Scrolled() { return -std::stod(Attribute("listwndmgrex_listview", "translate-y")); }
  double Thumb(const std::string& name) {
    return std::stod(Attribute("listwndmgrex_scrollbar", name));
  }
};

// The list is all mouse, so each of its tests runs wherever the engine's promises leave two ways.
using ProgramListTest = test::UnderEachReading<ProgramList>;
INSTANTIATE_TEST_SUITE_P(Readings, ProgramListTest, testing::ValuesIn(test::kEngineReadings),
                         test::NameOfReading);

// Received speeds come before sent ones in sqsu_InsertItem, but the row shows the sent one first.
// 2047 KB/s is cut to 1 MB/s. Row 2 is marked as unfolded but has no processes, so row 3 still
// starts at 2 * 56 = 112.
TEST_P(ProgramListTest, ARowShowsItsProgram) {
  // The module answers "" for a program that has no process left.
  Do(R"(full_names[1] <- ""; full_names[2] <- "Long name"; full_names[3] <- "C";
        sqsu_InsertItem(1, "A", false, false, 1, 2560, 1023, 0);
        sqsu_InsertItem(2, "Long...", true, true, 4, 2560, 1024, 2047);
        sqsu_InsertItem(3, "C", false, false, 0, 2560, 0, 0);
        sqsu_LayoutItems(false);)");
  EXPECT_EQ(Row(1), "A|点此限速|0|KB/s|1023|KB/s");
  EXPECT_EQ(Row(2), "Long...|解除限速|1|MB/s|1|MB/s");
  EXPECT_EQ(RowY(3), 112);
  // x plus the width is the right edge of the number, which is aligned at 244.
  EXPECT_EQ(
      Eval(R"((@(text) NumberOf(text, "x") + TextWidth(text))(FindText("softitem_1_1", "1023")))"),
      "244");

  // The point at x = 72 has a tip in row 1, inserted with a 1 as its fifth value, and none in row
  // 3, inserted with a 0.
  const std::pair<POINT, const char*> kTips[] = {{{72, layout::kListTop + 19}, "已保护"},
                                                 {RowFromTop(1).name(), "Long name"},
                                                 {{55, RowFromTop(2).name().y}, ""},
                                                 {{72, RowFromTop(2).name().y}, ""},
                                                 {RowFromTop(2).close_button(), "关闭"}};
  for (const auto& [point, tip] : kTips) {
    MoveTo(point);
    EXPECT_EQ(Eval("tooltip"), tip);
  }
  // The full name of program 1 is empty, so the tip left from the close button must vanish and no
  // empty one may appear.
  MoveTo(RowFromTop(0).name());
  EXPECT_EQ(Eval("tip_shown"), "false");
}

// A row's questions cross into the module in the order of the row's parts.
TEST_P(ProgramListTest, ARowAsksAboutItsProgramInTheOrderOfItsParts) {
  Do(R"(::asked <- []; ::Module <- NPWnd;
        ::NPWnd <- class { function _get(name) { ::asked.append(name); return ::Module()[name]; } };
        sqsu_InsertItem(5, "E", false, true, 0, 2560, 0, 0))");
  EXPECT_EQ(Eval(R"(Join(asked, " "))"),
            "SvgGetSrcPathBySoftID SvgGetGetSubItemInfo CppIsSoftCanClose CppGetSoftName "
            "CppGetSoftLimitSpeed");
}

// The page lives for days, and may not remove elements: it reuses them.
TEST_P(ProgramListTest, ARefreshReusesTheRowsThatItReplaces) {
  const auto elements = [&] { return Eval(R"(CountBelow($("bodybg_list")))"); };
  Do("processes[2] <- [Process(20), Process(21)]; Fill(3, 0, 2)");
  EXPECT_EQ(Row(2), "P2|点此限速|10|KB/s|20|KB/s|20.exe|7|KB/s|21.exe|7|KB/s");
  // Program 2 had two processes and now has none. Its reused row must not show the old ones, and
  // row 3 moves to 2 * 56 + 30 for the single process of program 1.
  Do("processes = {[1] = [Process(10)]}; Fill(1); Fill(3, 0, 1)");
  EXPECT_EQ(Row(1), "P1|点此限速|10|KB/s|20|KB/s|10.exe|7|KB/s");
  EXPECT_EQ(Row(2), "P2|点此限速|10|KB/s|20|KB/s");
  EXPECT_EQ(RowY(3), 2 * 56 + 30);
  MoveTo(layout::Row{layout::kListTop + RowY(2)}.close_button());
  EXPECT_EQ(Eval("tooltip"), "关闭");

  // By now the list has held three rows and two process rows at once. The refills below need no
  // more than that, so the count must stay the same.
  const std::string count = elements();
  Do("processes = {[2] = [Process(20), Process(21)]}; Fill(3, 0, 2); Fill(1);"
     "processes = {[1] = [Process(10)]}; Fill(3, 0, 1)");
  EXPECT_EQ(elements(), count);
}

TEST_P(ProgramListTest, TheCapButtonOpensTheTipAndTheLiftButtonLifts) {
  const auto arrow_opacity = [&](int id) {
    return Eval("FindImage(\"" + RowId(id) + R"(", "sw_up").parent().val("opacity"))");
  };
  // Scrolling by 56 hides program 1, so the second visible row is program 3.
  Do(R"(Fill(10); $("bodybg_list").widget().scroll_bar.ScrollTo(56))");
  Click(RowFromTop(1).cap_button());
  EXPECT_EQ(TakeCalls(), "SvgShowBNetLimitDlg(3,44,156,296)");
  // While the dialog is open the other rows' arrows are dimmed and the arrow of the row it belongs
  // to is not.
  EXPECT_EQ(arrow_opacity(2), "0.3");
  EXPECT_EQ(arrow_opacity(3), "1");

  // Closing the tip for program 3 turns its button into the one that lifts the cap, so the same
  // click now sends SvgResetSpeedLimit.
  Do("sqsu_SetNormalTipVisible(3, false); sqsu_SetPngOpacityBack()");
  EXPECT_EQ(arrow_opacity(2), "1");
  EXPECT_THAT(Row(3), HasSubstr("P3|解除限速|10"));
  Click(RowFromTop(1).cap_button());
  EXPECT_EQ(TakeCalls(), "SvgResetSpeedLimit(3)");

  Do(R"(sqsu_SetLimitButton(1, 3, "已解除"))");
  EXPECT_THAT(Row(3), HasSubstr("P3|已解除|10"));
  EXPECT_EQ(Eval(R"(FindText("softitem_1_3", "已解除").val("x"))"), "58");
}

TEST_P(ProgramListTest, EndingAProgramRemovesItsRowWithItsCursorAndTip) {
  // Program 1 is marked essential, so the click on its close button sends nothing and only program
  // 2 is ended.
  Do("essential[1] <- true; Fill(3)");
  Click(RowFromTop(0).close_button());
  Click(RowFromTop(1).close_button());
  EXPECT_EQ(TakeCalls(), "SvgTerminateSoft(2)");
  EXPECT_EQ(Eval("cursor + tooltip"), "IDC_HAND关闭");

  // The row stays until the module removes it. The pointer has not moved by then, so the page
  // itself has to reset the cursor and the tip, and row 3 moves up to 56.
  Do("sqsu_RemoveSoftItem(1, 2, false); sqsu_LayoutItems(false)");
  EXPECT_EQ(Eval("cursor + tooltip"), "IDC_ARROW");
  EXPECT_EQ(Eval(R"($("softitem_1_2") == null)"), "true");
  EXPECT_EQ(RowY(3), 56);
}

TEST_P(ProgramListTest, CallsAboutUnknownRowsChangeNothing) {
  Do("Fill(2)");
  const std::string before = Texts("main_body");
  // The third call names a program that is listed but a process that it does not have.
  Do(R"(sqsu_RemoveSoftItem(1, 9, false); sqsu_RemoveSoftSubItem(1, 9, 1);
        sqsu_RemoveSoftSubItem(1, 1, 1); sqsu_UpdateSoftTotalSpeed(1, 9, 1, 1);
        sqsu_SetLimitButton(1, 9, "x"); sqsu_SetNormalTipVisible(-2, false);
        sqsu_LayoutItems(false);)");
  EXPECT_EQ(Texts("main_body"), before);
}

TEST_P(ProgramListTest, UnfoldingOneGroupFoldsTheOther) {
  Do("processes = {[1] = [Process(11), Process(12)], [2] = [Process(21)]}; Fill(3)");
  Click(RowFromTop(0).fold_button());
  Advance(40);
  // Two processes need 60 pixels, and after 40 of the 100 ms 24 of them are open. The click during
  // the movement is ignored, so the module hears of one unfolding.
  EXPECT_EQ(RowY(2), 56 + 24);
  Click(RowFromTop(0).fold_button());  // Still moving.
  Advance(60);
  EXPECT_EQ(TakeCalls(), "cppsu_UnfoldState(1,1,true)");
  EXPECT_EQ(RowY(2), 56 + 60);
  EXPECT_THAT(Row(1), EndsWith("|11.exe|7|KB/s|12.exe|7|KB/s"));

  Click(layout::Row{layout::kListTop + RowY(2)}.fold_button());
  Advance(100);
  // The group that opens is reported before the one that has to close for it.
  EXPECT_EQ(TakeCalls(), "cppsu_UnfoldState(1,2,true) cppsu_UnfoldState(1,1,false)");
  EXPECT_THAT(Row(1), EndsWith("|20|KB/s"));
  EXPECT_EQ(RowY(3), 2 * 56 + 30);

  Click(RowFromTop(1).fold_button());
  Do("Advance(20); Fill(3)");  // A refresh in the middle of folding.
  EXPECT_EQ(TakeCalls(), "cppsu_UnfoldState(1,2,false)");
  // The refresh has to stop the folding in progress; a timer left running would go on moving rows
  // that have been replaced.
  EXPECT_EQ(Eval("timers.len()"), "0");
}

TEST_P(ProgramListTest, AnUnfoldingGroupScrollsItsProcessesIntoView) {
  Do("processes[4] <- [Process(41), Process(42), Process(43)]; Fill(4)");
  Click(RowFromTop(3).fold_button());
  Advance(100);
  // Four rows and three processes take 4 * 56 + 90 = 314 pixels and the view is 225 high, so at
  // least 89 must be scrolled away.
  EXPECT_GE(Scrolled(), 4 * 56 + 90 - 225);
}

TEST_P(ProgramListTest, EndingAProcessClosesUpItsGroup) {
  Do("processes[1] <- [Process(11), Process(12), Process(13, 0)]; Fill(2, 0, 1)");
  // Process 13 may not be ended, so the click on its button sends nothing.
  Click(RowFromTop(0).process_close_button(2));
  Click(RowFromTop(0).process_close_button(0));
  EXPECT_EQ(TakeCalls(), "SvgTerminateSoftSubItem(1,11)");

  Do(R"(sqsu_RemoveSoftSubItem(1, 1, 11); sqsu_UpdateSoftTotalSpeed(1, 1, 6, 17);
        sqsu_LayoutItems(false))");
  EXPECT_EQ(Row(1), "P1|点此限速|6|KB/s|17|KB/s|12.exe|7|KB/s|13.exe|7|KB/s");
  EXPECT_EQ(RowY(2), 56 + 60);
  // With process 11 gone, process 12 is the first of the group, and the same point must now end
  // that one.
  Click(RowFromTop(0).process_close_button(0));
  EXPECT_EQ(TakeCalls(), "SvgTerminateSoftSubItem(1,12)");
}

// A game that only the games database knows is listed under the id of "other software".
TEST_P(ProgramListTest, TwoRowsOfOneIdUnfoldEachByItself) {
  Do(R"(processes[1] <- [Process(11)];
        sqsu_InsertItem(1, "A", true, false, 0, 2560, 0, 0);
        sqsu_InsertItem(1, "B", false, false, 0, 2560, 0, 0);
        sqsu_LayoutItems(false);)");
  Click(RowFromTop(0).process_close_button(0));
  EXPECT_EQ(TakeCalls(), "SvgTerminateSoftSubItem(1,11)");
}

// Between two of its elements the pointer is still inside, whichever of the pair the engine sends
// first, and however many moves it handles before the list's timer runs.
TEST_P(ProgramListTest, TheModuleHearsThePointerComeAndGoOnlyOnce) {
  Do("processes[1] <- [Process(11)]; Fill(3, 0, 1)");
  const layout::Row second{layout::kListTop + 56 + 30};
  const POINT kInside[] = {
      RowFromTop(0).cap_button(), RowFromTop(0).icon(), RowFromTop(0).process_close_button(0),
      second.close_button(),      second.cap_button(),  {160, layout::kListTop + 220}};
  for (const bool settled_each_time : {true, false}) {
    for (const POINT point : kInside) {
      MoveTo(point);
      if (settled_each_time) Advance(1);
    }
    Advance(1);
    EXPECT_EQ(TakeCalls(), "");
    MoveTo(layout::kTitle);
    Advance(1);
    EXPECT_EQ(TakeCalls(), "SvgMouseActionOfList(false)");
    // Coming back in also restores the state from which the next pass starts, with the pointer
    // inside.
    MoveTo(second.blank());
    Advance(1);
    EXPECT_EQ(TakeCalls(), "SvgMouseActionOfList(true)");
  }
  MoveTo(layout::kTitle);
  MoveTo(second.blank());  // Gone and back before the list has looked.
  Advance(1);
  EXPECT_EQ(TakeCalls(), "");
}

TEST_P(ProgramListTest, TheWheelAndTheThumbScroll) {
  constexpr double kContent = 16 * 56 + 4;  // Four times the view.
  Do("Fill(16); sqsu_OnMouseWheel(0); sqsu_OnMouseWheel(0); Advance(1)");
  // The thumb is to the view as the view is to the content: 225 * 225 / 900 = 56.25. Scrolling by
  // 60 moves it 60 * 225 / 900 = 15.
  EXPECT_DOUBLE_EQ(Thumb("height"), 225 * 225 / kContent);
  EXPECT_DOUBLE_EQ(Thumb("y"), 15);
  EXPECT_DOUBLE_EQ(Scrolled(), 60);

  // While the mask is up neither the wheel nor a click may reach the list.
  Do("sqsu_ShowMaskMode(true); sqsu_OnMouseWheel(1); Advance(1)");
  Click(RowFromTop(1).cap_button());
  EXPECT_EQ(TakeCalls(), "");
  EXPECT_DOUBLE_EQ(Scrolled(), 60);
  Do("sqsu_ShowMaskMode(false); sqsu_OnMouseWheel(1); Advance(1)");
  EXPECT_DOUBLE_EQ(Scrolled(), 0);

  Mouse(WM_LBUTTONDOWN, {layout::kScrollBarX, 250});
  // 40 pixels of the thumb are 40 * 900 / 225 = 160 of the content. The drag goes on although the
  // pointer has left the scroll bar, and beyond the end it stops at 900 - 225 = 675.
  MoveTo({100, 290});
  EXPECT_DOUBLE_EQ(Scrolled(), 160);
  MoveTo({100, 900});
  EXPECT_DOUBLE_EQ(Scrolled(), kContent - 225);
  Mouse(WM_LBUTTONUP, {100, 900});
  MoveTo(layout::kTitle);
  Advance(1);  // The list counts the pointer as gone once the mouse's messages are handled.
  EXPECT_DOUBLE_EQ(Scrolled(), kContent - 225);
  EXPECT_THAT(TakeCalls(), EndsWith("SvgMouseActionOfList(false)"));
  // The fade is waited for in real time, with messages pumped, and not stepped with Advance.
  EXPECT_TRUE(test::WaitUntil([&] { return Thumb("fill-opacity") < 0.11; }));
}

TEST_P(ProgramListTest, ARefreshKeepsThePositionAsFarAsTheNewListReaches) {
  Do(R"(Fill(13); $("bodybg_list").widget().scroll_bar.ScrollTo(333.5))");
  // Each refresh starts where the one before left the list. Six rows make 6 * 56 + 4 = 340 pixels,
  // so the furthest position is 115 and 333.5 cannot be kept. A 0 as second argument returns to
  // the top.
  const std::pair<const char*, double> kRefreshes[] = {{"Fill(13, 1)", 333.5},
                                                       {"Fill(40, 1)", 333.5},
                                                       {"Fill(6, 1)", 6 * 56 + 4 - 225},
                                                       {"Fill(13, 0)", 0}};
  for (const auto& [refresh, position] : kRefreshes) {
    Do(refresh);
    EXPECT_DOUBLE_EQ(Scrolled(), position) << refresh;
  }
  EXPECT_EQ(Attribute("listwndmgrex_scrollbar", "visibility"), "inherit");
  // Three rows take 172 pixels and fit into the view of 225, so there is nothing to scroll.
  Do("Fill(3, 1)");
  EXPECT_EQ(Attribute("listwndmgrex_scrollbar", "visibility"), "hidden");
}

TEST_P(ProgramListTest, ARefreshWithTheSameRowsDrawsNothing) {
  Do(R"(Fill(13); $("bodybg_list").widget().scroll_bar.ScrollTo(100))");
  SetWindowPos(page_.parent(), nullptr, 0, 0, layout::kPanelSize.cx, layout::kPanelSize.cy,
               SWP_NOMOVE | SWP_NOZORDER);
  test::PumpFor(500);  // The thumb's fade.

  int paints = 0;
  // Counts the paint messages; returning false leaves them to be handled as usual.
  page_.on_message = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
    paints += message == WM_PAINT;
    return false;
  };
  Do("Fill(13, 1)");
  test::PumpFor(100);
  EXPECT_EQ(paints, 0);
  // Going back from 100 to the top has to paint, which shows that the count of 0 above was not due
  // to a counter that never runs.
  Do("Fill(13, 0)");
  EXPECT_TRUE(test::WaitUntil([&] { return paints > 0; }));
  // The handler refers to the local counter, and TearDown pumps messages after the counter is
  // gone, so it has to be removed here.
  page_.on_message = nullptr;
}

}  // namespace
