/*
 * Checks how a view turns mouse messages into hover, press, click and leave notifications, and how
 * these interact with capture, tooltips, cursors, header dragging and drag-and-drop. SendMouse
 * plays a series of messages at one client point and returns the log, in which the number before
 * the colon is the notification code and the one after it the control's id. Hover and press state
 * carry over between calls on the same view, so the order of the steps within a test matters. The
 * last test uses the real cursor instead of sent messages.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "tests/support/stage.h"
#include "tests/support/waiting.h"
#include "tests/tgwin/support/plain_window.h"
#include "tests/tgwin/support/test_view.h"
#include "tgwin/window/messages.h"

namespace {

using test::DescribeReceipt;
using test::Log;
using test::TestView;

constexpr char kSize[] = "width='200' height='100'";
// Three buttons side by side, 50 pixels each. The third has no id and is logged as 0.
constexpr char kButtons[] =
    "<body><button id='10' class='hand' tip='first' pos='0,0,50,50'/>"
    "<button id='20' pos='50,0,100,50'/><button pos='100,0,150,50'/></body>";
constexpr POINT kFirst{25, 25};
constexpr POINT kSecond{75, 25};
constexpr POINT kNameless{125, 25};
// Left of the client area, where a control gets messages only while the view holds the capture for
// it.
constexpr POINT kOutside{-5, 25};

// Reads the tip back from the tooltip window itself. The view registers a single tool, identified
// by its own window handle, and swaps the text as the mouse moves between controls.
std::wstring GetTipText(HWND view) {
  wchar_t text[80] = {};
  TOOLINFOW tool{};
  // This size leaves out the structure's last, reserved field, which older common controls do not
  // accept.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = view;
  tool.uId = reinterpret_cast<UINT_PTR>(view);
  tool.lpszText = text;
  SendMessageW(FindWindowW(TOOLTIPS_CLASSW, nullptr), TTM_GETTEXTW, std::size(text),
               reinterpret_cast<LPARAM>(&tool));
  return text;
}

TEST(ViewMouseTest, HoveringSetsTheStateTheTipAndTheCursor) {
  test::AddStyles("<class name='hand' cursor='hand'/>");
  TestView view{kSize, kButtons};
  const TgWindowPtr first = view.FindItem(10);
  const TgWindowPtr second = view.FindItem(20);
  // The hover notification is repeated for each move, not just on entering the control.
  EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE, WM_MOUSEMOVE}, kFirst), (Log{"3: 10", "3: 10"}));
  EXPECT_EQ(first->state(), kTgHovered);
  EXPECT_EQ(GetTipText(view.window()), L"first");
  EXPECT_EQ(view.Send(WM_SETCURSOR), 1);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

  // A disabled control is reported under the mouse, but is neither hovered nor left nor pressed.
  second->ModifyState(kTgDisabled, 0);
  // The control now under the mouse is reported before the old one is left.
  EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP}, kSecond),
            (Log{"3: 20", "4: 10"}));
  EXPECT_EQ(first->state(), 0u);
  EXPECT_EQ(second->state(), kTgDisabled);
  EXPECT_EQ(GetTipText(view.window()), L"");
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  // With nothing hovered any more, the second leave is still reported, with id 0.
  EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE, WM_MOUSELEAVE, WM_MOUSELEAVE}, kFirst),
            (Log{"3: 10", "4: 10", "4: 0"}));
  EXPECT_EQ(first->state(), 0u);

  // This message sets the tip text directly from the string in wparam, whatever control is
  // hovered.
  view.Send(0x81F5, reinterpret_cast<WPARAM>(L"of a row"));
  EXPECT_EQ(GetTipText(view.window()), L"of a row");
}

TEST(ViewMouseTest, ARealWindowChoosesItsOwnCursor) {
  TestView view{kSize, "<body><realwnd id='7' pos='0,0,50,50'/></body>"};
  const test::PlainWindow child{WS_CHILD, {}, view.window(), 7};
  // The wparam of WM_SETCURSOR names the window under the mouse. For itself the view sets the
  // cursor and answers 1; for the child it answers 0, so that the child's own cursor applies. Once
  // the mouse has moved over the realwnd control, the view answers 0 even for its own handle.
  EXPECT_EQ(view.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(view.window())), 1);
  EXPECT_EQ(view.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(child.window())), 0);
  view.SendMouse({WM_MOUSEMOVE}, kFirst);
  EXPECT_EQ(view.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(view.window())), 0);
}

TEST(ViewMouseTest, AButtonClicksOnlyWhereItWentDown) {
  TestView view{kSize, kButtons};
  const TgWindowPtr first = view.FindItem(10);
  EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE, WM_LBUTTONDOWN}, kFirst), (Log{"3: 10", "7: 10"}));
  EXPECT_EQ(first->state(), kTgHovered | kTgPushed);
  EXPECT_EQ(GetCapture(), view.window());
  // The press made above is completed by the first button-up, which gives the click. The
  // double-click is reported as code 8, and the button-up after it adds no second click.
  EXPECT_EQ(view.SendMouse({WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, kFirst),
            (Log{"1: 10 button", "8: 10 button"}));
  EXPECT_EQ(first->state(), kTgHovered);
  EXPECT_EQ(GetCapture(), nullptr);

  view.SendMouse({WM_LBUTTONDOWN}, kFirst);
  // While the first button holds the capture, the second one gets no hover and no click. Leaving
  // the pressed button drops its pushed state as well.
  EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE, WM_LBUTTONUP}, kSecond), Log{"4: 10"});
  EXPECT_EQ(first->state(), 0u);
  // A control without an id reports the press but no click.
  EXPECT_EQ(view.SendMouse({WM_LBUTTONDOWN, WM_LBUTTONUP}, kNameless), Log{"7: 0"});

  // A leave between press and release cancels the press, so the button-up finds nothing to click,
  // and the capture is given back.
  EXPECT_EQ(view.SendMouse({WM_LBUTTONDOWN, WM_MOUSELEAVE, WM_LBUTTONUP}, kFirst),
            (Log{"7: 10", "4: 10"}));
  EXPECT_EQ(first->state(), 0u);
  EXPECT_EQ(GetCapture(), nullptr);

  // The right button holds the capture against the left one.
  EXPECT_EQ(view.SendMouse({WM_RBUTTONDOWN, WM_LBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONUP}, kFirst),
            (Log{"9: 10", "13: 10"}));
  view.SendMouse({WM_RBUTTONDOWN}, kFirst);
  // Released elsewhere, the right button reports no click but still lets go of the capture.
  EXPECT_EQ(view.SendMouse({WM_RBUTTONUP}, kOutside), Log{});
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(ViewMouseTest, TheControlGetsTheMessageBeforeTheWindowHearsOfIt) {
  TestView view{kSize, "<body><dlg id='10' pos='0,0,50,50'/></body>"};
  // The probe inside control 10 gets the next id, 11, which is the one in the log below.
  view.AddProbe(10, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSELEAVE, WM_MOUSEWHEEL});
  const auto got = [](UINT message, POINT point) {
    return DescribeReceipt(11, message, 0, TgPackPoint(point));
  };
  // The wheel message comes first, when no control is hovered yet, so nobody receives it.
  EXPECT_EQ(view.SendMouse({WM_MOUSEWHEEL, WM_MOUSEMOVE, WM_LBUTTONDOWN}, kFirst),
            (Log{got(WM_MOUSEMOVE, kFirst), "3: 11", got(WM_LBUTTONDOWN, kFirst), "7: 11"}));
  // The pressed control keeps receiving messages with points outside it. Its leave is held back
  // until the button goes up.
  EXPECT_EQ(view.SendMouse({WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_LBUTTONUP}, kOutside),
            (Log{got(WM_MOUSEMOVE, kOutside), got(WM_MOUSEWHEEL, kOutside),
                 got(WM_LBUTTONUP, kOutside), got(WM_MOUSELEAVE, {}), "4: 11"}));
}

TEST(ViewMouseTest, TheHeaderMovesTheWindowExceptWhereAControlTakesThePress) {
  const struct {
    const char* attributes;
    const char* control;
    Log log;
  } cases[] = {
      {"", "text", {"move"}},
      {"", "customradio", {"move"}},
      {"", "text headacceptlbtndownmsg='1'", {"7: 5"}},
      {"", "radio", {"7: 5"}},
      {"", "dlgbtnEx2", {"7: 5"}},
      {"nomove='1'", "text", {}},
      {"child='1'", "text", {"7: 5"}},
  };
  // A real parent for the row with child='1'. The other rows get it as their owner.
  const test::PlainWindow parent{WS_POPUP, {}};
  // Plain text lets the press through to move the window, unless headacceptlbtndownmsg claims it,
  // and so does customradio. With nomove='1' the press neither moves the window nor reaches the
  // control. A child view has no window of its own to drag, so there the text is pressed normally.
  for (const auto& [attributes, control, log] : cases) {
    TestView view{
        std::string{kSize} + ' ' + attributes,
        "<header height='50'><" + std::string{control} + " id='5' pos='0,0,-0,-0'/></header>",
        parent.window()};
    EXPECT_EQ(view.SendMouse({WM_LBUTTONDOWN}, kFirst), log) << attributes << ' ' << control;
  }
}

TEST(ViewMouseTest, AClickOpensTheHrefInPlaceOfNotifying) {
  // The script creates opened.txt in its own folder, so that file is the evidence that the link
  // was opened.
  test::WriteStageFile(L"link.cmd", "@echo off > \"%~dp0opened.txt\"\r\n");
  TestView view{kSize, kButtons};
  view.SetItemAttribute(10, "href", test::StagePath(L"link.cmd"));
  EXPECT_EQ(view.SendMouse({WM_LBUTTONDOWN, WM_LBUTTONUP}, kFirst), Log{"7: 10"});
  // The script runs in another process, so its file may appear some time after the click has been
  // handled.
  EXPECT_TRUE(test::WaitUntil([] {
    return GetFileAttributesW(test::StagePath(L"opened.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
  }));
}

TEST(ViewMouseTest, AnyHandlerMayReloadTheLayout) {
  for (const UINT reloading_code : {3, 4, 7, 1, 8, 9, 13}) {
    SCOPED_TRACE(reloading_code);
    TestView view{kSize, kButtons};
    const TgWindowPtr old = view.FindItem(10);
    // Reloading destroys the very control whose message is being handled, once for each
    // notification code.
    view.on_notify = [&](UINT code) {
      if (code == reloading_code) view.Load(kSize, kButtons);
    };
    // Starting on the second button makes the following move leave it, without which code 4 would
    // not occur.
    view.SendMouse({WM_MOUSEMOVE}, kSecond);
    view.SendMouse({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                    WM_RBUTTONUP},
                   kFirst);
    EXPECT_TRUE(old->destroyed());
    view.on_notify = nullptr;
    // A press or capture left over from the destroyed controls would disturb this plain click on
    // the new ones.
    EXPECT_EQ(view.SendMouse({WM_LBUTTONDOWN, WM_LBUTTONUP}, kFirst),
              (Log{"7: 10", "1: 10 button"}));
  }
}

TEST(ViewMouseTest, ADropGoesToTheTargetOfTheLastDragOver) {
  // Registering the same name yields the same message number throughout the session, so the test
  // and the view agree without sharing a constant.
  const UINT over = RegisterWindowMessageW(L"{24F8405F-BB3A-455e-B5B3-87220CD2E244}");
  const UINT leave = RegisterWindowMessageW(L"{AC6822FA-05D6-473b-BAE6-A5C2E0084549}");
  const UINT drop = RegisterWindowMessageW(L"{826C229B-7EF0-4d33-AA49-D02117D188CA}");
  TestView view{kSize,
                "<body><dlg id='10' pos='0,0,50,50'/><dlg id='20' pos='50,0,99,50'/></body>"};
  for (const int id : {10, 20}) view.AddProbe(id, {over, leave, drop});
  const WPARAM first = TgPackPoint(kFirst);
  const WPARAM second = TgPackPoint(kSecond);
  // The first drop finds no target and vanishes. Moving over 20 sends a leave to 10's probe first.
  // The drop then carries a point inside 10 but goes to 21, the target of the last drag-over, and
  // clears it, so the leave after it reaches nobody. The final leave clears the target again,
  // which is why the last drop is lost too.
  const std::pair<UINT, WPARAM> sent[] = {{drop, first},  {over, first}, {over, first},
                                          {over, second}, {drop, first}, {leave, 0},
                                          {over, first},  {leave, 8},    {drop, first}};
  for (const auto& [message, wparam] : sent) view.Send(message, wparam, 9);
  EXPECT_EQ(view.TakeLog(),
            (Log{DescribeReceipt(11, over, first, 0), DescribeReceipt(11, over, first, 0),
                 DescribeReceipt(11, leave, 0, 0), DescribeReceipt(21, over, second, 0),
                 DescribeReceipt(21, drop, first, 9), DescribeReceipt(11, over, first, 0),
                 DescribeReceipt(11, leave, 8, 9)}));
}

TEST(ViewMouseTest, TheSystemsOwnMouseClicksAndLeaves) {
  TestView view{kSize, kButtons};
  SetCursorPos(600, 600);
  // Topmost and at a known place, so that the real cursor meets this window and not another.
  SetWindowPos(view.window(), HWND_TOPMOST, 300, 300, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // Each poll empties the log, and entries other than the awaited one are lost. Events therefore
  // have to be awaited in the order in which they occur.
  const auto await = [&](const std::string& entry) {
    return test::WaitUntil([&] { return std::ranges::count(view.TakeLog(), entry) != 0; });
  };
  SetCursorPos(300 + kSecond.x, 300 + kSecond.y);
  mouse_event(MOUSEEVENTF_MOVE, 1, 0, 0, 0);
  ASSERT_TRUE(await("3: 20"));
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  ASSERT_TRUE(await("1: 20 button"));
  // The system posts WM_MOUSELEAVE just to windows that have asked for tracking, so this passes
  // only if the view did so while hovered.
  SetCursorPos(600, 600);
  EXPECT_TRUE(await("4: 20"));
}

}  // namespace
