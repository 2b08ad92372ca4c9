/*
 * Checks the behaviour of a view's window frame: resizing at the edges, size limits, maximising
 * and the drag setting of the system. The messages are sent directly to the view, and the results
 * are read from its log, its window rectangle, the cursor or the structures that the messages
 * carry. One test changes a system-wide setting and puts it back at its end.
 */
#include "tgwin/view/frame.h"

#include <gtest/gtest.h>

#include "tests/tgwin/support/test_view.h"
#include "tgwin/windowing/native_window.h"

namespace {

using test::Log;
using test::TestView;

RECT GetWorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

TEST(ViewFrameTest, TheEdgesOfAResizableViewResizeIt) {
  const struct {
    POINT point;
    int code;
    const wchar_t* cursor;
  } cases[] = {
      {{2, 50}, 10, IDC_SIZEWE},   {{196, 4}, 11, IDC_SIZEWE},    {{4, 3}, 12, IDC_SIZENS},
      {{1, 1}, 13, IDC_SIZENWSE},  {{199, 0}, 14, IDC_SIZENESW},  {{195, 96}, 15, IDC_SIZENS},
      {{3, 99}, 16, IDC_SIZENESW}, {{196, 96}, 17, IDC_SIZENWSE},
  };
  constexpr char kBody[] = "<body id='5'/>";
  TestView view{"width='200' height='100' resize='1'", kBody};
  // The window is moved away from the screen's origin, so mixing up screen and client coordinates
  // would make the points miss their edges.
  MoveWindow(view.window(), 30, 40, 200, 100, FALSE);
  // The border is four pixels wide. In a view of 200 by 100 that means x below 4 or from 196, and
  // y below 4 or from 96, and a point in two of these bands is a corner. A press there logs the
  // resize alone, without a hover or a press on the body beneath.
  for (const auto& [point, code, cursor] : cases) {
    EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN}, point),
              Log{"resize " + std::to_string(code)});
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, cursor)) << code;
  }
  // The last pixel inside both bands still belongs to the body. One pixel further right is the
  // edge, so the body is left.
  EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE}, {195, 95}), Log{"3: 5"});
  EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE}, {196, 95}), Log{"4: 5"});
  // Without resize the same corner is ordinary body and gets the press.
  EXPECT_EQ(TestView("width='200' height='100'", kBody).SendMouse({WM_LBUTTONDOWN}, {1, 1}),
            Log{"7: 5"});
}

TEST(ViewFrameTest, TheWholeWindowIsClientAreaWithinTheLayersLimits) {
  const struct {
    const char* attributes;
    SIZE created;
    SIZE shrunk;
  } cases[] = {
      {"width='300' height='100'", {300, 100}, {50, 60}},
      {"width='300' height='100' resize='1'", {300, 100}, {300, 100}},
      {"width='300' height='100' min_width='400'", {400, 100}, {400, 60}},
      {"width='300' height='100' min_width='400' holdsize='1'", {300, 100}, {300, 100}},
      {"width='300' min_height='20' holdsize='1'", {300, 20}, {50, 60}},
  };
  // Each view is asked to shrink to 50 by 60. A resizable one refuses to go below its created 300
  // by 100. With min_width='400' the window is created 400 wide and only the height gives way, to
  // 60. Adding holdsize='1' keeps the created width at 300 in spite of that minimum.
  for (const auto& [attributes, created, shrunk] : cases) {
    SCOPED_TRACE(attributes);
    TestView view{attributes, ""};
    EXPECT_EQ(TgClientRect(view.window()), TgRectOf(created));
    EXPECT_EQ(TgWindowRect(view.window()), TgRectOf(created));

    // Asked directly: a system may cut the client area down to the window.
    WINDOWPOS wanted{view.window(), nullptr, 7, 8, 50, 60, 0};
    view.Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wanted));
    // The rectangles start out empty, so the expected client area has to be taken from the
    // position in `wanted`, whose size the message before may have corrected in place.
    NCCALCSIZE_PARAMS parameters{{}, &wanted};
    view.Send(WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&parameters));
    EXPECT_EQ(parameters.rgrc[0], TgRectAt(7, 8, shrunk.cx, shrunk.cy));
  }
}

TEST(ViewFrameTest, OnlyAResizableViewIsMaximised) {
  constexpr char kHeader[] = "<header id='4' height='30'/>";
  const RECT work = GetWorkArea();
  TestView resizable{"width='200' height='100' resize='1'", kHeader};
  ShowWindow(resizable.window(), SW_SHOW);
  // Double-clicking the header maximises and is not reported as a notification. A second
  // double-click restores the old rectangle.
  EXPECT_EQ(resizable.SendMouse({WM_LBUTTONDBLCLK}, {50, 10}), Log{});
  EXPECT_TRUE(IsZoomed(resizable.window()));
  EXPECT_EQ(TgWindowRect(resizable.window()), work);
  resizable.SendMouse({WM_LBUTTONDBLCLK}, {50, 10});
  EXPECT_EQ(TgWindowRect(resizable.window()), (RECT{0, 0, 200, 100}));

  TestView fixed{"width='200' height='100'", kHeader};
  EXPECT_EQ(fixed.SendMouse({WM_LBUTTONDBLCLK}, {50, 10}), Log{"8: 4 dlg"});
  // A fixed view answers the request to maximise by centring itself at its own size.
  ShowWindow(fixed.window(), SW_MAXIMIZE);
  EXPECT_FALSE(IsZoomed(fixed.window()));
  EXPECT_EQ(TgWindowRect(fixed.window()),
            TgRectAt(work.right / 2 - 100, work.bottom / 2 - 50, 200, 100));
}

TEST(ViewFrameTest, AnOutlineDragPutsTheSystemsSettingBack) {
  const auto drags_full_windows = [] {
    BOOL setting = FALSE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &setting, 0);
    return setting != 0;
  };
  // The setting belongs to the whole system, so it is remembered here and written back in the last
  // line.
  const bool before = drags_full_windows();
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
  TestView view{"", ""};
  view.Send(WM_ENTERSIZEMOVE);
  EXPECT_TRUE(drags_full_windows());

  view.options().outline_drag = true;
  // The second WM_ENTERSIZEMOVE arrives while the setting is already off. If the view saved it
  // again, it would restore "off" at the end. WM_CLOSE has to restore it too, for a drag that gets
  // no WM_EXITSIZEMOVE.
  for (const UINT ending : {WM_EXITSIZEMOVE, WM_CLOSE}) {
    view.Send(WM_ENTERSIZEMOVE);
    view.Send(WM_ENTERSIZEMOVE);
    EXPECT_FALSE(drags_full_windows());
    view.Send(ending);
    EXPECT_TRUE(drags_full_windows());
  }
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, before, nullptr, 0);
}

}  // namespace
