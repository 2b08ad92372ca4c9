#include "tgwin/lists/list_wnd.h"

#include <climits>

#include <gmock/gmock.h>

#include "tests/support/debug_output.h"
#include "tests/support/resource_counts.h"
#include "tests/support/waiting.h"
#include "tests/tgwin/lists/list_host.h"
#include "tgwin/lists/list_item.h"

namespace {

using test::Rows;
using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

class ListWnd : public testing::Test {
 protected:
  // A list of 100 by 100 at (20, 30).
  void Build(const std::string& rows, const std::string& attributes = "") {
    host_.Build("<listwnd id='1' pos='20,30,-80,-170' " + attributes + ">" + rows + "</listwnd>");
  }

  test::OpenList& list() { return host_.Find<test::OpenList>(1); }
  CTgListItem& Row(int index) { return host_.Find<CTgListItem>(100 + index); }
  RECT ChildRectOf(int index) { return Row(index).children().front()->GetRect(); }

  // Checks that the bar and the rows agree on it.
  int Position() {
    EXPECT_EQ(list().children().front()->GetRect().top, -list().scroll_bar()->position());
    return list().scroll_bar()->position();
  }

  test::ListHost host_;
};

TEST_F(ListWnd, StacksRowsAndLaysThemOutOnceTheyAreInView) {
  Build("<text/><other/>" + Rows(10, 40, "<probe pos='5,5,-5,-5'/>"), "externline='0'");
  ASSERT_EQ(list().children().size(), 10u);
  EXPECT_EQ(list().scroll_bar()->GetRect(), (RECT{89, 0, 100, 100}));
  EXPECT_EQ(Row(2).GetRect(), (RECT{0, 80, 89, 120}));
  EXPECT_EQ(ChildRectOf(2), (RECT{5, 5, 84, 35}));
  EXPECT_EQ(ChildRectOf(3), RECT{});

  Row(2).children().front()->SetRect({1, 1, 2, 2});
  list().ScrollBy(-20);
  EXPECT_EQ(ChildRectOf(3), (RECT{5, 5, 84, 35}));
  EXPECT_EQ(ChildRectOf(2), (RECT{1, 1, 2, 2}));

  Row(0).SetAttribute("height", "-5", false);
  Row(1).SetAttribute("height", "50", false);
  EXPECT_EQ(Row(1).GetRect(), (RECT{0, 20, 89, 70}));
  EXPECT_EQ(ChildRectOf(1).bottom, 45);

  for (int index = 2; index < 10; ++index) list().RemoveChildById(100 + index, true);
  EXPECT_EQ(Position(), 0);
  EXPECT_TRUE(list().scroll_bar()->IsHidden());
  EXPECT_EQ(ChildRectOf(0), (RECT{5, 5, 95, 35}));
  EXPECT_EQ(test::TurnWheel(list(), -120), 0);
}

TEST_F(ListWnd, TheWheelScrollsByWholeNotchesOrByItsOwnStep) {
  Build(Rows(10, 30));
  EXPECT_EQ(Row(0).GetRect().right, 100);
  const struct {
    const char* step;
    int delta, position;
    LRESULT answer;
  } kTurns[] = {
      {"0", -60, 0, 0},    {"0", -240, 130, 1},       {"0", -240, 200, 1}, {"0", -120, 200, 0},
      {"40", 1, 160, 1},   {"40", 480, 120, 1},       {"0", 360, 0, 1},    {"0", 120, 0, 0},
      {"-40", -120, 0, 0}, {"2147483647", 0, 200, 1},
  };
  for (const auto& [step, delta, position, answer] : kTurns) {
    list().SetAttribute("wheelmove", step, false);
    EXPECT_EQ(test::TurnWheel(list(), delta), answer) << step << ' ' << delta;
    EXPECT_EQ(Position(), position) << step << ' ' << delta;
    EXPECT_EQ(host_.TakeRedraws(), std::vector(answer, RECT{20, 30, 120, 130}));
  }
  list().SetAttribute("wheelmove", "0", false);
  test::TurnWheel(Row(9), 120);
  list().OnChildMessage(nullptr, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(Position(), 70);
}

TEST_F(ListWnd, ScrollsToRowsAndPositions) {
  Build(Rows(10, 30));
  for (const auto& [index, position] : {std::pair{3, 90}, {9, 200}, {1, 30}}) {
    EXPECT_TRUE(list().ScrollToItem(index));
    EXPECT_EQ(Position(), position);
  }
  EXPECT_FALSE(list().ScrollToItem(-1));
  EXPECT_FALSE(list().ScrollToItem(10));
  list().SetScrollPos(201, true);
  EXPECT_EQ(Position(), 30);
  list().SetScrollPos(50, false);
  EXPECT_EQ(Row(0).GetRect().top, -30);
  list().UpdateLayout(false);
  EXPECT_EQ(Position(), 50);

  for (const char* tag : {"scrollbar", "text", "unknown"}) {
    Build(Rows(10, 30), "scrollclass='" + std::string{tag} + "'");
    EXPECT_EQ(list().scroll_bar(), nullptr);
    EXPECT_EQ(test::TurnWheel(list(), -120), 0);
    list().ScrollBy(-10);
    list().ScrollToItem(5);
    EXPECT_EQ(Row(1).GetRect(), (RECT{0, 30, 100, 60}));
  }
}

TEST_F(ListWnd, ScrollsMoreContentThanANumberHolds) {
  Build(Rows(600, 4'000'000));
  list().ScrollBy(INT_MIN);
  const int end = Position();
  EXPECT_GT(end, 1'000'000'000);
  EXPECT_EQ(list().scroll_bar()->thumb().bottom, 100);
  list().scroll_bar()->ScrollByPixels(-40);
  EXPECT_EQ(Position(), end / 2);
  list().ScrollToY(INT_MAX, true);
  EXPECT_EQ(Position(), end);
  list().ScrollBy(INT_MAX);
  EXPECT_EQ(Position(), 0);
}

TEST_F(ListWnd, ReordersByPermutationsOnly) {
  Build(Rows(3, 30));
  const auto before = list().CopyChildren();
  for (const std::vector<int>& order :
       {std::vector{1, 0}, {0, 1, 2, 0}, {2, 1, 1}, {2, 1, 3}, {2, 1, -1}}) {
    EXPECT_FALSE(list().ReorderItems(order));
    EXPECT_EQ(list().children(), before);
  }
  EXPECT_TRUE(list().ReorderItems(std::vector{2, 0, 1}));
  EXPECT_THAT(list().children(), ElementsAre(before[2], before[0], before[1]));
  EXPECT_EQ(Row(2).GetRect().top, 60);
  EXPECT_EQ(list().SendMessage(WM_APP + 506, Row(1).handle()), 2);
  EXPECT_EQ(list().SendMessage(WM_APP + 506, list().handle()), -1);
}

TEST_F(ListWnd, TranslatesRedrawRequestsAndPassesTheRestOn) {
  Build(Rows(10, 40, "<dlg pos='0,0,-0,-0'><probe id='5' pos='5,5,15,60'/></dlg>"));
  list().ScrollBy(-10);
  host_.TakeRedraws();
  Row(1).FindChildById(5)->Redraw();
  Row(0).NotifyRedraw({1, 1, 2, 2});
  list().scroll_bar()->Redraw();
  test::Probe stranger;
  stranger.SetHostHwnd(list().message_window());
  stranger.NotifyRedraw({0, 0, 9, 9});
  EXPECT_THAT(host_.TakeRedraws(),
              ElementsAre(RECT{25, 65, 35, 100}, RECT{20, 30, 120, 60}, RECT{109, 30, 120, 130}));

  host_.on_private_message = [](UINT message, WPARAM wparam, LPARAM lparam) {
    return message - WM_APP + wparam + lparam;
  };
  for (const auto& [offset, answer] : {std::pair{501, 531}, {503, 533}, {504, 534}, {502, 0}}) {
    EXPECT_EQ(SendMessageW(Row(0).host(), WM_APP + offset, 10, 20), answer);
  }
}

TEST_F(ListWnd, PaintsRowsAtTheirPlacesWithinTheClipRegion) {
  const auto color = [](char symbol) { return "crbg='" + test::MarkupColorOf(symbol) + "'"; };
  host_.Build("<dlg pos='0,0,50,50' " + color('d') + "/><listwnd id='1' pos='10,10,40,40'>" +
              "<listitem height='20' " + color('a') + "><text pos='10,10,20,90' " + color('x') +
              "/></listitem><listitem height='10' show='0' " + color('h') + "/>" +
              "<listitem height='30' " + color('b') + "><text pos='0,-90,10,10' " + color('y') +
              "/></listitem></listwnd>");
  list().scroll_bar()->SetAttribute("permanent_hide", "1", false);
  list().ScrollBy(-10);
  const auto read = [this](HRGN clip) {
    test::Canvas canvas{50, 50};
    host_.root().Paint(canvas.dc(), nullptr);
    if (clip) {
      canvas.Clear();
      list().Paint(canvas.dc(), clip);
    }
    return canvas.Read(10);
  };
  EXPECT_THAT(read(nullptr), ElementsAre("ddddd", "daxad", "ddddd", "dybbd", "ddddd"));
  const UniqueRegion clip{CreateRectRgn(0, 0, 30, 30)};
  EXPECT_THAT(read(clip.get()), ElementsAre(".....", ".ax..", ".....", ".....", "....."));

  list().scroll_bar()->SetAttribute("permanent_hide", "0", false);
  list().scroll_bar()->SetAttribute("color_bar", "FF" + test::MarkupColorOf('s'), false);
  EXPECT_EQ(read(nullptr)[2], "dddsd");
}

TEST_F(ListWnd, TheTimerScrollsInShrinkingStepsAndStopsAtTheEdge) {
  Build(Rows(10, 30));
  test::DebugOutput output;
  list().m_tgTimerScroll = {.nTotalScroll = 88, .nChange = 30};
  std::vector<int> positions;
  for (int tick = 0; tick < 6; ++tick) {
    SendMessageW(list().message_window(), WM_TIMER, 1, 0);
    positions.push_back(Position());
  }
  EXPECT_THAT(positions, ElementsAre(30, 60, 74, 84, 88, 88));
  EXPECT_THAT(output.Take(),
              Contains(StartsWith("TimerScroll:end:m_tgTimerScroll=nTotalScroll=88, nScolled=-60, "
                                  "bAdd=0, nChange=14\n{ ")));

  list().m_tgTimerScroll = {.nTotalScroll = 150, .bAdd = 1, .nChange = 30};
  SetTimer(list().message_window(), 1, 1, nullptr);
  ASSERT_TRUE(test::WaitUntil([this] { return list().m_tgTimerScroll.nTotalScroll == 0; }));
  EXPECT_EQ(Position(), 0);
  EXPECT_FALSE(KillTimer(list().message_window(), 1));
}

TEST_F(ListWnd, ALayoutMayBeCutShortByTheRemovalOfARow) {
  Build(Rows(10, 60, "<realwnd id='5' pos='0,0,9,9'/>"));
  int removed = 0;
  host_.on_notify = [&](NMHDR& header, HWND) {
    if (header.code == 2 && removed++ == 0) list().RemoveChildById(100, true);
  };
  list().ScrollBy(-30);
  ASSERT_GT(removed, 0);
  EXPECT_EQ(Position(), 30);
  EXPECT_EQ(Row(9).GetRect().top, 450);
}

TEST_F(ListWnd, LeavesNothingBehind) {
  const auto use_a_list = [this] {
    Build(Rows(10, 30, "<text pos='0,0'>text</text>"));
    host_.Paint();
    const HWND message_window = list().message_window();
    const int bar = list().scroll_bar()->handle();
    EXPECT_TRUE(IsWindow(message_window));
    host_.Build("");
    EXPECT_FALSE(IsWindow(message_window));
    EXPECT_EQ(CTgWindow::FromHandle(bar), nullptr);
  };
  use_a_list();
  const int objects = test::CountGdiObjects();
  for (int round = 0; round < 5; ++round) use_a_list();
  EXPECT_EQ(test::CountGdiObjects(), objects);
}

}  // namespace
