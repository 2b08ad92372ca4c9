/*
 * Sends mouse, cursor and drag messages to a list and checks how they reach the row, the row's
 * child or the scroll bar under the point. The tests compare the probe's log, the list's notices
 * and the tips, and taking any of the first two empties it. Points in the probe's log count from
 * the list's corner, so 33,44 in the host is 13,14 there. The last test changes the list from
 * inside its own notices.
 */
#include <gmock/gmock.h>

#include "tests/tgwin/lists/list_host.h"
#include "tgwin/lists/list_item.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// In the host's coordinates.
constexpr POINT kOnProbe{33, 44};
constexpr POINT kBesideProbe{80, 44};
constexpr POINT kOnCheck{33, 74};
constexpr POINT kOnLink{63, 74};
constexpr POINT kOnThumb{115, 35};

class ListMouse : public testing::Test {
 protected:
  ListMouse() {
    host_.on_private_message = [this](UINT message, WPARAM wparam, LPARAM) {
      if (message == WM_APP + 501) tips_.push_back(reinterpret_cast<const wchar_t*>(wparam));
      return 0;
    };
    Build();
  }

  void Build() {
    // Probe 12 is transparent and covers the whole row, so a point beside probe 11 must count as
    // the row and not as a child.
    host_.Build(R"(<listwnd id='1' pos='20,30,120,130' tip='list'>
        <listitem id='10' height='30' tip='row'>
          <probe id='11' pos='10,10,40,20' tip='probe'/>
          <probe id='12' pos='0,0,-0,-0' transparent='1'/>
        </listitem>
        <listitem id='20' height='170'>
          <check id='21' unique_id='9' pos='10,10,20,20'/>
          <text id='22' pos='40,10,50,20' href='Q:\no\such.file'/>
        </listitem></listwnd>)");
  }

  CTgListWnd& list() { return host_.Find<CTgListWnd>(1); }
  test::Probe& probe() { return host_.Find<test::Probe>(11); }
  // Goes straight to the list, so that even a point outside it arrives, as a captured mouse would
  // send.
  void Send(UINT message, POINT point) { list().SendMessage(message, 0, Pack(point)); }
  static LPARAM Pack(POINT point) { return MAKELPARAM(point.x, point.y); }

  test::ListHost host_;
  std::vector<std::wstring> tips_;
};

TEST_F(ListMouse, HoverPassesFromChildToRowToBar) {
  host_.SendMouse(WM_MOUSEMOVE, kOnProbe);
  host_.SendMouse(WM_MOUSEMOVE, kOnProbe);
  // The child reports 101 at both moves, while the row reports 21 just once, on being entered.
  EXPECT_THAT(host_.TakeListNotices(),
              ElementsAre("1 101 0 listwnd 10 listitem 11 probe 0 0", "1 21 0 listwnd 10 listitem",
                          "1 101 0 listwnd 10 listitem 11 probe 0 0"));
  EXPECT_EQ(probe().state(), kTgHovered);
  EXPECT_EQ(list().GetTip(), L"probe");
  // Two moves give one redraw, of the probe's rectangle alone, since the second move changes no
  // state.
  EXPECT_THAT(host_.TakeRedraws(), ElementsAre(RECT{30, 40, 60, 50}));

  Send(WM_MOUSEMOVE, kBesideProbe);
  EXPECT_THAT(probe().Take(), ElementsAre("move 13,14", "move 13,14", "leave"));
  // The mouse is still in the same row, so the child reports its leave, 106, and the row stays
  // silent.
  EXPECT_THAT(host_.TakeActions(), ElementsAre(106));
  EXPECT_THAT(tips_, ElementsAre(L"probe", L"probe", L"row"));

  Send(WM_MOUSEMOVE, kOnThumb);
  EXPECT_THAT(host_.TakeRedraws(), testing::Contains(RECT{109, 30, 120, 130}));
  list().SendMessage(WM_MOUSELEAVE);
  // The bar belongs to no row, hence index -1 and target id 0. The row is left before the bar is
  // entered.
  EXPECT_THAT(host_.TakeListNotices(),
              ElementsAre("1 26 0 listwnd 10 listitem", "1 5 -1 listwnd 0 listscrollbar",
                          "1 6 -1 listwnd 0 listscrollbar"));
  EXPECT_EQ(list().GetTip(), L"list");
}

TEST_F(ListMouse, EachButtonIsReportedByTheRowAndThenByTheList) {
  for (const POINT point : {kOnProbe, kOnThumb}) {
    for (const UINT message :
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP}) {
      Send(message, point);
    }
  }
  // For one event the child's and the row's actions share the last digit, as 102 and 22 do for a
  // press. The bar has numbers of its own, where a release is 1, and sends a single notice each
  // time.
  EXPECT_THAT(host_.TakeActions(),
              ElementsAre(102, 22, 103, 23, 107, 27, 104, 24, 105, 25, 2, 1, 7, 4, 3));
  EXPECT_THAT(probe().Take(), ElementsAre("down 13,14", "up 13,14", "double 13,14",
                                          "right down 13,14", "right up 13,14"));

  Send(WM_LBUTTONDOWN, kOnCheck);
  host_.TakeActions();
  Send(WM_LBUTTONUP, kOnCheck);
  // The check is already ticked when its notice goes out: the last two fields are the tick, 1, and
  // its unique_id, 9.
  EXPECT_THAT(host_.TakeListNotices(), ElementsAre("1 103 1 listwnd 20 listitem 21 check 1 9",
                                                   "1 23 1 listwnd 20 listitem"));
  Send(WM_LBUTTONDOWN, kOnLink);
  Send(WM_LBUTTONUP, kOnLink);
  // A click on the link gives no 103; the row's 23 still comes.
  EXPECT_THAT(host_.TakeActions(), ElementsAre(102, 22, 23));
}

TEST_F(ListMouse, APressHoldsTheMouseAndIsNoClickElsewhere) {
  Send(WM_LBUTTONDOWN, kOnProbe);
  EXPECT_EQ(probe().state(), kTgPushed);
  // This point is outside the list, yet the pressed probe gets the move and later the release, and
  // is left only after that.
  Send(WM_MOUSEMOVE, {10, 100});
  Send(WM_LBUTTONUP, kOnCheck);
  EXPECT_THAT(probe().Take(), ElementsAre("down 13,14", "move -10,70", "up 13,44", "leave"));
  EXPECT_EQ(probe().state(), 0u);
  Send(WM_RBUTTONDOWN, kOnProbe);
  Send(WM_RBUTTONUP, kOnCheck);
  // Releasing over another row gives leaves, 106 and 26, in place of the click's 103 and 23. A
  // right button released elsewhere is not reported at all.
  EXPECT_THAT(host_.TakeActions(), ElementsAre(102, 22, 106, 26, 104, 24));

  Send(WM_LBUTTONDOWN, kOnThumb);
  Send(WM_MOUSEMOVE, {0, kOnThumb.y + 10});
  // The rows are 30 + 170 = 200 high in a view of 100, so 10 pixels of the thumb scroll the
  // content by 20.
  EXPECT_EQ(host_.Find(10).GetRect().top, -20);
  list().SendMessage(WM_MOUSELEAVE);
  Send(WM_LBUTTONUP, kOnThumb);
  // The leave ends the drag, so the release after it is no click on the bar: action 1 is missing.
  EXPECT_THAT(host_.TakeActions(), ElementsAre(2, 6));
  EXPECT_EQ(list().scroll_bar()->state(), 0u);
}

TEST_F(ListMouse, WhatIsDisabledOrUnnamedIsPassedOver) {
  host_.Find(10).ModifyState(kTgDisabled, 0);
  for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) Send(message, kOnProbe);
  EXPECT_EQ(host_.Find(10).state(), kTgDisabled);
  host_.Find(21).SetAttribute("id", "0", false);
  Send(WM_MOUSEMOVE, kOnCheck);
  // A disabled row reports no press and keeps just its disabled state. A child whose id is 0 is
  // not reported, so no action above 100 appears.
  EXPECT_THAT(host_.TakeActions(), ElementsAre(21, 21));
  EXPECT_THAT(probe().Take(), IsEmpty());

  Build();
  probe().ModifyState(kTgDisabled, 0);
  Send(WM_MOUSEMOVE, kOnProbe);
  host_.Find(10).SetAttribute("onlydrawchild", "1", false);
  Send(WM_LBUTTONDBLCLK, kOnProbe);
  // The disabled probe is still named by 101, though it gets no message itself. With
  // onlydrawchild, the double click is reported for the row alone, 27 without 107.
  EXPECT_THAT(host_.TakeActions(), ElementsAre(101, 21, 27));
  EXPECT_THAT(probe().Take(), IsEmpty());
}

TEST_F(ListMouse, TheCursorIsThatOfTheEnabledChildUnderTheMouse) {
  test::AddStyles("<class name='hand' cursor='hand'/>");
  probe().SetAttribute("class", "hand", false);
  Send(WM_MOUSEMOVE, kOnProbe);
  EXPECT_EQ(list().SendMessage(WM_SETCURSOR), 1);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  // The child's state is read when the cursor is asked for, so the change shows without another
  // mouse move.
  probe().ModifyState(kTgDisabled, 0);
  list().OnSetCursor();
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(ListMouse, ADropGoesToTheTargetOfTheLastDragOver) {
  // Windows returns the same number for the same name, so these are the messages that the list
  // listens to.
  const UINT over = RegisterWindowMessageW(L"{24F8405F-BB3A-455e-B5B3-87220CD2E244}");
  const UINT leave = RegisterWindowMessageW(L"{AC6822FA-05D6-473b-BAE6-A5C2E0084549}");
  const UINT drop = RegisterWindowMessageW(L"{826C229B-7EF0-4d33-AA49-D02117D188CA}");
  const std::pair<UINT, POINT> steps[] = {
      {drop, kOnProbe}, {over, kOnProbe}, {over, kOnProbe}, {drop, kOnCheck}, {drop, kOnProbe},
      {over, kOnProbe}, {over, kOnCheck}, {over, kOnProbe}, {leave, {1, 2}},  {drop, kOnProbe}};
  for (const auto& [message, point] : steps) list().SendMessage(message, Pack(point), 7);
  // The first drop has no target and is lost. The next goes to the probe even though it lies on
  // another row, and it uses up the target, so the drop after it is lost too. Moving on to the
  // check gives the probe a leave without data, while a real leave passes on its point and its 7.
  EXPECT_THAT(probe().Take(),
              ElementsAre("drag 13,14 with 7", "drag 13,14 with 7", "drop 13,44 with 7",
                          "drag 13,14 with 7", "drag leave 0,0 with 0", "drag 13,14 with 7",
                          "drag leave 1,2 with 7"));
}

TEST_F(ListMouse, AHandlerMayRemoveOrReloadWhatReportsToIt) {
  const std::function<void()> reactions[] = {
      [this] { list().RemoveChildById(10, true); },
      [this] { test::LoadMarkup(list(), "<listwnd id='1'/>"); },
      [this] { host_.Build(""); },
  };
  for (const auto& react : reactions) {
    // The child's and the row's notices for entering, pressing, releasing and leaving, so that the
    // reaction strikes at each stage of the handling.
    for (const int trigger : {101, 21, 102, 22, 103, 23, 106, 26}) {
      Build();
      bool reacted = false;
      host_.on_action = [&](int action) {
        // Reacts to the first match only, as the trigger may come again later in the run.
        if (action != trigger || std::exchange(reacted, true)) return;
        react();
        // Drops what was recorded up to the reaction, so that the check below covers just what
        // follows it.
        host_.TakeActions();
      };
      for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        // Goes through the host, because the list may be gone by now and could not be looked up.
        host_.SendMouse(message, kOnProbe);
      }
      // Moving to the bar is what makes the row and its child report their leave, 26 and 106.
      host_.SendMouse(WM_MOUSEMOVE, kOnThumb);
      EXPECT_TRUE(reacted) << trigger;
      // Once the row is gone no notice may name it. The blanks around 10 keep other numbers, such
      // as 101, from matching.
      EXPECT_THAT(host_.TakeListNotices(), testing::Each(testing::Not(testing::HasSubstr(" 10 "))))
          << trigger;
    }
  }
}

}  // namespace
