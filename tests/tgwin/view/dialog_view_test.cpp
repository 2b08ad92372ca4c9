/*
 * Checks how a dialog view turns layer markup into window styles, part rectangles and controls,
 * and what becomes of the window and the controls when a layout is reloaded, creation is repeated
 * or the view is deleted. The tests drive a TestView through Load, Create and messages sent
 * straight to its window. They then read back rectangles, control pointers and the log of
 * notifications. TakeLog empties that log, so an expected log covers what happened since the
 * previous reading.
 */
#include "tgwin/view/dialog_view.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include "tests/support/resource_counts.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tests/tgwin/support/plain_window.h"
#include "tests/tgwin/support/test_view.h"
#include "tgwin/resources/res_manager.h"
#include "tgwin/styles/strings.h"
#include "tgwin/window/messages.h"
#include "tgwin/windowing/native_window.h"

namespace {

using test::Log;
using test::TestView;

constexpr char kSize[] = "width='200' height='100'";
constexpr char kHeader[] = "<header height='20'><dlg id='1' pos='0,0,-0,-0'/></header>";
constexpr char kBody[] = "<body><dlg id='2' pos='0,0,-0,-0'/></body>";
constexpr char kFooter[] = "<footer height='30'><dlg id='3' pos='0,0,-0,-0'/></footer>";

// A control that is missing gives the same empty rectangle as one without area, which lets the
// tables below write {} for a part that the layout doesn't have.
RECT RectOf(TestView& view, int id) {
  const TgWindowPtr item = view.FindItem(id);
  return item ? item->GetRect() : RECT{};
}

TEST(DialogViewTest, TheLayerSetsTheStyles) {
  const struct {
    const char* attributes;
    DWORD style;
    DWORD extended_style;
  } cases[] = {
      {"", 0x800A0000, 0x10300},
      {"resize='1' appwin='2'", 0x800F0000, 0x50300},
      {"resize='yes' noborder='1' layered='1'", 0x800A0000, 0x90088},
      {"child='1' layered='1' appwin='1' resize='1' noborder='1'", 0x46010000, 0x50000},
  };
  // One view takes all the rows in turn, so a style left over from the row before would show up as
  // a failure. No window is created: the styles follow from the attributes alone. Note that
  // resize='yes' does not count as on, since its row keeps the 0x800A0000 of the empty layer where
  // '1' gives 0x800F0000.
  TestView view;
  for (const auto& [attributes, style, extended_style] : cases) {
    SCOPED_TRACE(attributes);
    ASSERT_TRUE(view.Load(attributes, ""));
    EXPECT_EQ(view.GetStyle(), style);
    EXPECT_EQ(view.GetExStyle(), extended_style);
  }
}

TEST(DialogViewTest, ThePartsShareTheClientArea) {
  const std::string full_header = "<header height='FULL'><dlg id='1' pos='0,0,-0,-0'/></header>";
  const struct {
    std::string content;
    RECT header, body, footer;
  } cases[] = {
      {std::string{kFooter} + kBody + kHeader,
       {0, 0, 200, 20},
       {0, 20, 200, 70},
       {0, 70, 200, 100}},
      {kBody, {}, {0, 0, 200, 100}, {}},
      {full_header, {0, 0, 200, 100}, {}, {}},
      {full_header + kFooter, {0, 0, 200, 0}, {}, {0, 70, 200, 100}},
  };
  // The first row lists footer, body and header in that order, yet the header lands on top: the
  // kind of part decides its place, not its position in the markup. Of 100 pixels the header takes
  // 20 and the footer 30, which leaves the body 20 to 70.
  TestView view{kSize, ""};
  for (const auto& [content, header, body, footer] : cases) {
    SCOPED_TRACE(content);
    ASSERT_TRUE(view.Load(kSize, content));
    EXPECT_EQ(RectOf(view, 1), header);
    EXPECT_EQ(RectOf(view, 2), body);
    EXPECT_EQ(RectOf(view, 3), footer);
  }
  // MoveWindow delivers WM_SIZE before it returns, so the new layout can be read at once. The
  // footer keeps its 30 pixels and sticks to the bottom: 150 - 30 = 120.
  MoveWindow(view.window(), 0, 0, 300, 150, FALSE);
  EXPECT_EQ(RectOf(view, 3), (RECT{0, 120, 300, 150}));
}

TEST(DialogViewTest, ADpiAwareLayoutIsScaledAndStaysSoUntilToldOtherwise) {
  test::SimulateDpi(144);
  const std::string content = std::string{kHeader} + kBody + kFooter;
  // 144 dpi is 1.5 times the standard 96, so the width becomes 300 and the height 150, which
  // min_height then raises to 160 without being scaled itself. The header grows to 30 and the
  // footer to 45, and the body gets 30 to 160 - 45 = 115.
  TestView view{"width='200' height='100' min_height='160' dpiaware='1'", content};
  EXPECT_EQ(TgClientRect(view.window()), (RECT{0, 0, 300, 160}));
  EXPECT_EQ(RectOf(view, 2), (RECT{0, 30, 300, 115}));
  // A layer that doesn't mention dpiaware keeps the earlier choice, so the header is still 30
  // high; only the explicit '0' below brings it back to 20.
  view.Load(kSize, content);
  EXPECT_EQ(RectOf(view, 1).bottom, 30);
  view.Load("dpiaware='0'", content);
  EXPECT_EQ(RectOf(view, 1).bottom, 20);
}

TEST(DialogViewTest, WithoutALayoutThereIsNoWindowAndNoControl) {
  test::FakeResources resources;
  const std::string strings[] = {"<string><s id='1'>设置</s></string>"};
  TgString::Load(strings);
  resources.Add(kTgXmlType, 5, std::string{"<layer title='%str1%!'>"} + kBody + "</layer>");
  // Neither a view without a layout id nor one whose id has no resource gets a window.
  EXPECT_EQ(TestView{}.Create(nullptr), nullptr);
  EXPECT_EQ(TestView{6}.Create(nullptr), nullptr);

  TestView view{5};
  wchar_t title[8];
  GetWindowTextW(view.Create(nullptr), title, std::size(title));
  EXPECT_STREQ(title, L"设置!");
  // A load by an unknown id fails before it touches anything: the control of layout 5 is still
  // found. Text that fails to parse behaves differently, as the loop below shows, and takes the
  // old controls with it.
  EXPECT_FALSE(view.LoadLayout(6));
  EXPECT_TRUE(view.FindItem(2));

  for (const char* text : {"", "plain", "<Layer/>", "<layer><body></layer>"}) {
    ASSERT_TRUE(view.Load(kSize, kBody));
    // This pointer keeps the control object alive after the view has let go of it, which is what
    // makes destroyed() callable further down.
    const TgWindowPtr old = view.FindItem(2);
    EXPECT_FALSE(view.LoadLayoutXml(text)) << text;
    EXPECT_TRUE(old->destroyed());
    EXPECT_FALSE(view.FindItem(2));
  }
}

TEST(DialogViewTest, CreateReplacesTheWindowAndKeepsTheControls) {
  TestView view;
  view.Load(kSize, "<body><realwnd id='7' pos='10,10,50,30'/></body>");
  HWND hosted = nullptr;
  // The window to be hosted is made during WM_INITDIALOG, whose wparam the handler uses as the
  // parent. It starts hidden and one pixel large with the id of the realwnd, so its later
  // visibility and rectangle can only come from the control. Returning nullopt leaves a message to
  // the view, while a value answers it.
  view.on_message = [&](UINT message, WPARAM wparam, LPARAM) -> TgReply {
    if (message != WM_INITDIALOG) return std::nullopt;
    hosted = CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, reinterpret_cast<HWND>(wparam),
                           reinterpret_cast<HMENU>(7), nullptr, nullptr);
    return 0;
  };
  const HWND first = view.Create(nullptr);
  EXPECT_TRUE(TgHasStyle(hosted, WS_VISIBLE));
  EXPECT_EQ(TgWindowRect(hosted), (RECT{10, 10, 50, 30}));
  const TgWindowPtr control = view.FindItem(7);
  const HWND first_shadow = view.shadow().window();

  // The new window's hosted window is put in place too, though its control has not moved.
  const HWND second = view.Create(nullptr);
  EXPECT_FALSE(IsWindow(first) || IsWindow(first_shadow));
  EXPECT_EQ(view.FindItem(7), control);
  EXPECT_EQ(control->host(), second);
  EXPECT_EQ(TgWindowRect(hosted), (RECT{10, 10, 50, 30}));

  // The window is destroyed while Create is still at work on it, so Create has to answer null
  // rather than a dead handle, and the control has to forget its host.
  view.on_message = [&](UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) view.DestroyWindow();
    return std::nullopt;
  };
  EXPECT_EQ(view.Create(nullptr), nullptr);
  EXPECT_EQ(control->host(), nullptr);
}

TEST(DialogViewTest, AWindowThatOutlivesItsViewReachesItNoMore) {
  const test::PlainWindow parent{WS_POPUP, {}};
  auto view =
      std::make_unique<TestView>("child='1' width='200' height='100'",
                                 "<body><button id='5' pos='0,0,-0,-0'/></body>", parent.window());
  const HWND window = view->window();
  const TgWindowPtr button = view->FindItem(5);
  // Without this the destructor would destroy the window as well, and no message could be sent to
  // it afterwards.
  view->keeps_window = true;
  // Deletes the view from inside its own handling of the mouse move, so the code that sent the
  // notification returns into a view that is gone.
  view->on_notify = [&](UINT) { view.reset(); };
  EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, 0, 0), 0x85);
  EXPECT_NE(FindWindowW(TOOLTIPS_CLASSW, nullptr), nullptr);

  // The move has more to do after its first notification.
  SendMessageW(window, WM_MOUSEMOVE, 0, TgPackPoint({5, 5}));
  EXPECT_EQ(view, nullptr);
  EXPECT_TRUE(button->destroyed());
  EXPECT_TRUE(IsWindow(window));
  // The same message was answered with 0x85 while the view lived. The 0 shows that the window no
  // longer reaches it.
  EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, 0, 0), 0);
  EXPECT_EQ(FindWindowW(TOOLTIPS_CLASSW, nullptr), nullptr);
}

TEST(DialogViewTest, RealChildWindowsGetTheirMessagesBack) {
  TestView view{kSize, ""};
  test::PlainWindow child{WS_CHILD | WS_VISIBLE | WS_TABSTOP, {}, view.window(), 9};
  std::vector<UINT> reflected;
  child.on_message = [&](UINT message, WPARAM, LPARAM) -> TgReply {
    // The view hands a child its own notifications back with 0x2000 added to the message number.
    // Taking that off again gives the list of what was reflected, and the 77 shows whether the
    // child's answer travels back to the sender.
    if (message < 0x2000 || message >= WM_APP) return std::nullopt;
    reflected.push_back(message - 0x2000);
    return 77;
  };
  const auto from_child = reinterpret_cast<LPARAM>(child.window());
  NMHDR custom_draw{child.window(), 9, static_cast<UINT>(NM_CUSTOMDRAW)};
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, 9, 0, 0, 0, 0};
  MEASUREITEMSTRUCT measure_menu{ODT_MENU, 9, 0, 0, 0, 0};
  EXPECT_EQ(view.Send(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&custom_draw)), 77);
  EXPECT_EQ(view.Send(WM_MEASUREITEM, 9, reinterpret_cast<LPARAM>(&measure)), 77);
  // A menu item has no child window behind it, so nothing is reflected and the answer stays 0.
  EXPECT_EQ(view.Send(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure_menu)), 0);
  EXPECT_EQ(view.Send(WM_COMMAND, 9, from_child), 77);
  // The child does receive the colour message, as the list below confirms, but its 77 is not
  // passed on as the result.
  EXPECT_NE(view.Send(WM_CTLCOLOREDIT, 0, from_child), 77);
  // IDOK and IDCANCEL are not reflected even though a child sent them. They turn into click
  // notifications with the ids 1 and 2, and the class after the id is empty because no control has
  // those ids.
  view.Send(WM_COMMAND, IDOK, from_child);
  view.Send(WM_COMMAND, IDCANCEL, from_child);
  EXPECT_EQ(reflected, (std::vector<UINT>{WM_NOTIFY, WM_MEASUREITEM, WM_COMMAND, WM_CTLCOLOREDIT}));
  EXPECT_EQ(view.TakeLog(), (Log{"1: 1 ", "1: 2 "}));

  ShowWindow(view.window(), SW_SHOW);
  // Focus given to the view moves on to its WS_TABSTOP child.
  SetFocus(view.window());
  EXPECT_EQ(GetFocus(), child.window());

  HWND answer = nullptr;
  // The view writes its window handle through lparam when there is one, and answers 1 with or
  // without it.
  EXPECT_EQ(view.Send(0x81F7, 0, reinterpret_cast<LPARAM>(&answer)), 1);
  EXPECT_EQ(answer, view.window());
  EXPECT_EQ(view.Send(0x81F7), 1);
}

TEST(DialogViewTest, ViewsComeAndGoWithoutLeaks) {
  const auto run = [] {
    TestView view{"width='200' height='100' layered='1'",
                  "<body crbg='ffffff'><button id='5' tip='t' pos='0,0,-0,-0'>x</button></body>"};
    ShowWindow(view.window(), SW_SHOWNA);
    view.SendMouse({WM_MOUSEMOVE, WM_PAINT}, {9, 9});
    // Set after the last paint, so the view is destroyed right after a change to its text.
    view.SetItemText(5, L"stale at the end");
  };
  // This first run stays outside the count, so objects that are made once and then kept belong to
  // the baseline and don't look like leaks.
  run();
  const int gdi_objects = test::CountGdiObjects();
  for (int i = 0; i < 10; ++i) run();
  EXPECT_EQ(test::CountGdiObjects(), gdi_objects);
  for (const wchar_t* window_class : {L"TgShadowWndClass", TOOLTIPS_CLASSW}) {
    EXPECT_EQ(FindWindowW(window_class, nullptr), nullptr);
  }
}

}  // namespace
