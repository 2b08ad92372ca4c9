/*
 * Builds the tab control from markup in a 90 by 30 host, then checks the painted picture, the
 * redraw rectangles and the notices that the host recorded. The fixture's skin gives a tab a
 * different letter per state (n at rest, h hovered, s selected), so one row of the picture shows
 * positions and states together. Build() makes the control with three pages, and Look(), Shown()
 * and IdAt() then examine drawing, page visibility and hit testing. The title tests use hosts of
 * their own and measure coloured text instead.
 */
#include "tgwin/containers/tab_ctrl.h"

#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"

namespace {

using test::Picture;
using testing::ElementsAre;

class TabCtrl : public testing::Test {
 protected:
  TabCtrl() {
    resources_.AddPng(1, test::Enlarge({"nnhhss"}, 10));
    resources_.AddPng(2, test::Enlarge({"F"}, 10));
    resources_.AddPng(3, test::Enlarge({"I"}, 10));
    resources_.AddPng(4, test::Enlarge({"012"}, 10));
    test::AddSkins(R"(<png name='tab' src='1' subwidth='20'/><png name='frame' src='2'/>
        <png name='splitter' src='3'/><png name='icons' src='4' subwidth='10'/>)");
  }

  // Three pages in the colours a, b and c, with the ids 10, 11 and 12.
  CTgTabCtrl& Build(const std::string& attributes, const std::string& hidden = "000") {
    // The small pos and the text element after each tab are there to be disregarded: a page fills
    // the area beside the strip whatever its pos, and the text takes up no tab index.
    std::string pages;
    for (int i = 0; i < 3; ++i) {
      pages += "<tab pos='5,5,6,6' id='" + std::to_string(10 + i) + "' hide='" + hidden[i] +
               "' crbg='" + test::MarkupColorOf('a' + i) + "'/><text/>";
    }
    host_.Build("<tabctrl id='1' pos='0,0,-0,-0' tabskin='tab' " + attributes + ">" + pages +
                "</tabctrl>");
    return host_.Find<CTgTabCtrl>(1);
  }

  // One symbol stands for 10 by 10 pixels, so the host reads as three rows of nine.
  Picture Look() { return host_.Paint().Read(10); }
  int IdAt(POINT point) { return CTgWindow::FromHandle(host_.root().HitTest(point, false))->id(); }
  std::string Shown() {
    std::string marks;
    for (const int id : {10, 11, 12}) marks += host_.Find(id).IsHidden() ? '.' : 'x';
    return marks;
  }

  test::FakeResources resources_;
  test::ControlHost host_{{90, 30}};
};

TEST_F(TabCtrl, StartsOnAPageThatHasATab) {
  // A hidden page loses its tab and the remaining tabs close up. cursel='2' with page 2 hidden
  // falls back to page 0, while index 3, which has no page, shows none. With tabpos='10' the strip
  // starts one symbol further right.
  const struct {
    const char* attributes;
    const char* hidden;
    const char* shown;
    Picture picture;
  } cases[] = {
      {"", "000", "x..", {"ssnnnn...", "aaaaaaaaa", "aaaaaaaaa"}},
      {"cursel='2'", "000", "..x", {"nnnnss...", "ccccccccc", "ccccccccc"}},
      {"tabpos='10'", "100", ".x.", {".ssnn....", "bbbbbbbbb", "bbbbbbbbb"}},
      {"cursel='2'", "001", "x..", {"ssnn.....", "aaaaaaaaa", "aaaaaaaaa"}},
      {"cursel='3'", "000", "...", {"nnnnnn...", ".........", "........."}},
      {"cursel='-1'", "111", "...", {".........", ".........", "........."}},
  };
  for (const auto& [attributes, hidden, shown, picture] : cases) {
    Build(attributes, hidden);
    EXPECT_EQ(Shown(), shown) << attributes;
    EXPECT_EQ(Look(), picture) << attributes;
  }
  // The last case shows no page, so a point below the strip belongs to the control itself.
  EXPECT_EQ(IdAt({5, 15}), 1);
}

TEST_F(TabCtrl, LaysOutItsStripAlongTheTopOrTheLeft) {
  test::AddStyles("<class name='framed' x-margin='10'/>");
  CTgTabCtrl& tabs = Build(R"(tabspacing='10' splitterskin='splitter' iconskin='icons' icon-x='10'
      frameskin='frame' framepos='10' class='framed')");
  // Tabs are 20 wide and 10 apart, so tab 2 starts at 2 * (20 + 10) = 60, with the splitter in the
  // gaps. The page begins at y 20, the strip's 10 plus framepos 10. The x-margin leaves 10 pixels
  // at either side, where the frame shows and hits go to the control.
  EXPECT_EQ(Look(), (Picture{"s0In1In2.", ".........", "FaaaaaaaF"}));
  EXPECT_EQ(tabs.GetTabRect(2), (RECT{60, 0, 80, 10}));
  EXPECT_EQ(tabs.GetTabRect(3), std::nullopt);
  EXPECT_EQ(IdAt({15, 25}), 10);
  EXPECT_EQ(IdAt({5, 25}), 1);

  // Page 1 is hidden, so the strip holds tabs 0 and 2 with a single splitter between them, at y 0,
  // 20 and 10.
  Build("tabalign='left' tabwidth='30' tabspacing='10' splitterskin='splitter'", "010");
  EXPECT_EQ(Look(), (Picture{"sssaaaaaa", "IIIaaaaaa", "nnnaaaaaa"}));
}

TEST_F(TabCtrl, TracksTheTabUnderThePointer) {
  CTgTabCtrl& tabs = Build("");
  // Tab 0 is selected and does not count as hovered, which is why the first notice below gives -1
  // as the previous tab. The move from 25 to 26 stays within tab 1 and sends nothing.
  host_.SendMouse(WM_MOUSEMOVE, {5, 5});
  host_.SendMouse(WM_MOUSEMOVE, {25, 5});
  host_.SendMouse(WM_MOUSEMOVE, {26, 5});
  host_.TakeRedraws();
  host_.SendMouse(WM_MOUSEMOVE, {45, 5});
  EXPECT_THAT(host_.TakeRedraws(), ElementsAre(RECT{40, 0, 60, 10}, RECT{20, 0, 40, 10}));
  EXPECT_EQ(Look()[0], "ssnnhh...");
  tabs.OnSetCursor();
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

  // The second leave finds no hovered tab and must not send another notice.
  tabs.SendMessage(WM_MOUSELEAVE);
  tabs.SendMessage(WM_MOUSELEAVE);
  EXPECT_THAT(host_.TakeNotices(), ElementsAre("10: 1 1 -1 0", "10: 1 2 1 0", "10: 1 -1 2 0"));
}

TEST_F(TabCtrl, SwitchesPagesUnlessTheHostRefuses) {
  CTgTabCtrl& tabs = Build("");
  // A press on the selected tab changes nothing. The one at 45 lands on tab 2 and repaints the old
  // tab, the new tab and the page area.
  host_.SendMouse(WM_LBUTTONDOWN, {5, 5});
  host_.SendMouse(WM_LBUTTONDOWN, {45, 5});
  EXPECT_THAT(host_.TakeNotices(), ElementsAre("5: 1 2 0 0"));
  EXPECT_THAT(host_.TakeRedraws(),
              ElementsAre(RECT{0, 0, 20, 10}, RECT{40, 0, 60, 10}, RECT{0, 10, 90, 30}));
  EXPECT_EQ(Shown(), "..x");
  // Selecting the current page again counts as success, an index without a page as failure.
  EXPECT_TRUE(tabs.SetCurSel(2));
  EXPECT_FALSE(tabs.SetCurSel(3));
  EXPECT_FALSE(tabs.SetCurSel(-1));

  host_.on_notify = [](NMHDR& header, HWND) { test::NoticeOf<TgTabNotice>(header).refused = TRUE; };
  EXPECT_FALSE(tabs.SetCurSel(1));
  EXPECT_EQ(Shown(), "..x");

  // The handler still refuses, yet the attribute takes effect: this way of switching does not
  // depend on the host's consent.
  tabs.SetAttribute("cursel", "1", false);
  EXPECT_EQ(Shown(), ".x.");

  // The handler replaces the pages while SetCurSel waits for its answer. Index 2 is valid before
  // the notice and out of range after it, so it has to be checked again before use.
  host_.on_notify = [&](NMHDR&, HWND) { test::LoadMarkup(tabs, "<tabctrl><tab/></tabctrl>"); };
  EXPECT_FALSE(tabs.SetCurSel(2));
}

TEST(TabTitles, RunAcrossOrDownInTheColourAndFontOfTheirState) {
  test::AddStyles("<class name='tabs' crhover='00ff00'/>");
  test::ControlHost host{{200, 120}};
  for (const bool vertical : {false, true}) {
    host.Build(
        R"(<dlg font='0804' pos='0,0,-0,-0'><tabctrl class='tabs' pos='0,0,-0,-0' tabwidth='100'
        tabheight='120' tabtext='ff0000' Selfont='1004' vertfont=')" +
        std::to_string(vertical) + "'><tab title='HHH'/><tab title='HHH'/></tabctrl></dlg>");
    const test::Canvas canvas = host.Paint();
    // crhover from the style class colours the selected title and tabtext the other one, so the
    // bounds of a colour give the place of its title.
    const RECT selected = test::BoundsOfColor(canvas, RGB(0, 255, 0));
    const RECT other = test::BoundsOfColor(canvas, RGB(255, 0, 0));
    EXPECT_NEAR((selected.left + selected.right) / 2, 50, 3);
    EXPECT_NEAR((other.left + other.right) / 2, 150, 3);
    EXPECT_NEAR((other.top + other.bottom) / 2, 60, 4);
    EXPECT_EQ(TgHeight(other) > TgWidth(other), vertical);
    EXPECT_GT(TgHeight(selected), TgHeight(other));
  }
}

TEST(TabTitles, ALongOneKeepsItsStartAndEndsInAnEllipsis) {
  test::ControlHost host{{50, 20}};
  const auto paint = [&host](const std::string& title) {
    host.Build(
        "<tabctrl pos='0,0,-0,-0' tabwidth='50' tabheight='20' tabtext='ffffff'>"
        "<tab title='" +
        title + "'/></tabctrl>");
    return host.Paint().Read();
  };
  // The titles start alike and differ beyond what 50 pixels can hold, so equal pictures mean that
  // the cut-off part has no influence.
  EXPECT_EQ(paint("A very long title"), paint("A very long title, and longer still"));
}

}  // namespace
