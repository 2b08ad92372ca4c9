/*
 * Checks the elements that place a real child window inside the control tree. A child window of
 * the host and an element are paired by having the same id; the tests then move, show, hide or
 * paint the elements and look at what happens to the windows.
 */
#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"
#include "tgwin/containers/tab_ctrl.h"

namespace {

using testing::ElementsAre;

// A child window takes its id in the menu parameter. Without WS_VISIBLE it starts hidden, so a
// visible one has been shown by its element.
HWND AddChildWindow(const test::ControlHost& host, INT_PTR id) {
  return CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, host.window(),
                       reinterpret_cast<HMENU>(id), nullptr, nullptr);
}

// Reads the window's own style bit, because IsWindowVisible would also depend on the host window
// being visible.
bool IsShown(HWND window) { return GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE; }

TEST(RealWindow, MovesItsWindowAndReportsEachNewRectangle) {
  test::ControlHost host;
  const HWND window = AddChildWindow(host, 1);
  host.Build("<realwnd id='1' pos='1,2,30,40'/><realwnd id='2'/>");
  // The rectangles stay the same here, so this adds no notice. Element 2 has no window and still
  // reports its move below.
  host.root().Relayout();
  host.Find(1).SetAttribute("pos", "5,6,70,80", false);
  host.Find(2).SetAttribute("pos", "1,1,2,2", false);
  EXPECT_THAT(host.TakeNotices(), ElementsAre("2: 1 5 6 70 80", "2: 2 1 1 2 2"));

  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect, (RECT{5, 6, 70, 80}));
}

TEST(RealWindow, IsShownOnlyWhileEverythingAboveItIs) {
  test::ControlHost host;
  const HWND windows[] = {AddChildWindow(host, 1), AddChildWindow(host, 2), AddChildWindow(host, 3),
                          AddChildWindow(host, 4)};
  const auto shown = [&windows] {
    std::string marks;
    for (const HWND window : windows) marks += IsShown(window) ? 'x' : '.';
    return marks;
  };
  host.Build(R"(<dlgbtn id='10'><realwnd id='1'/><realwnd2 id='2' show='0'/></dlgbtn>
      <tabctrl id='11'><tab><realwnd id='3'/></tab><tab><realwnd id='4'/></tab></tabctrl>)");
  host.root().ShowRealWindows(true);
  // Window 2 is held back by show='0' and window 4 by its page not being the current one.
  EXPECT_EQ(shown(), "x.x.");
  host.Find<CTgTabCtrl>(11).SetCurSel(1);
  EXPECT_EQ(shown(), "x..x");

  host.root().SendMessage(WM_SHOWWINDOW, FALSE);
  // Element 2 is switched on under a hidden root. The wish is kept, but the window appears only
  // once the root is shown again.
  host.Find(2).SendMessage(WM_SHOWWINDOW, TRUE);
  EXPECT_EQ(shown(), "....");
  host.root().SendMessage(WM_SHOWWINDOW, TRUE);
  EXPECT_EQ(shown(), "xx.x");

  host.root().RemoveChildById(10, /*destroy=*/true);
  EXPECT_EQ(shown(), "...x");
}

int paints = 0;

LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  paints += message == WM_PAINT;
  return DefWindowProcW(window, message, wparam, lparam);
}

TEST(RealWindow, OnlyTheSecondKindHasItsWindowPaint) {
  test::ControlHost host;
  // Both elements have id 1 and so share this window, which must get one WM_PAINT and not two.
  SetWindowLongPtrW(AddChildWindow(host, 1), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountPaints));
  host.Build("<realwnd id='1'/><realwnd2 id='1'/>");
  host.Paint();
  EXPECT_EQ(paints, 1);
}

}  // namespace
