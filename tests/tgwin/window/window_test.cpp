#include "tgwin/window/window.h"

#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"
#include "tgwin/controls/text.h"
#include "tgwin/styles/strings.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Window, HandlesCountUpAndEndWithTheirControl) {
  {
    CTgStatic first;
    EXPECT_EQ(first.handle(), 1);
    EXPECT_EQ(CTgWindow::FromHandle(1).get(), &first);
  }
  EXPECT_EQ(CTgWindow::FromHandle(1), nullptr);
  EXPECT_EQ(CTgStatic{}.handle(), 2);
}

TEST(Window, LoadsItsTextAndAttributes) {
  const std::string strings[] = {"<string><s id='4'>确定</s></string>"};
  TgString::Load(strings);
  CTgStatic text;
  test::LoadMarkup(text, R"(<text id='7' tip='提示' href='page' userdata='-3' show='0'
      valign='middle' align='justify' headacceptlbtndownmsg='1'>[%str4%]</text>)");
  EXPECT_EQ(text.text(), L"[确定]");
  EXPECT_EQ(text.GetTip(), L"提示");
  EXPECT_EQ(text.href(), L"page");
  EXPECT_EQ(text.user_data(), -3);
  EXPECT_EQ(text.state(), 0x08u);
  EXPECT_EQ(text.vertical_align(), 0x1000);
  EXPECT_EQ(text.horizontal_align(), 0);
  EXPECT_TRUE(text.GetHeadAcceptLButtonDown());

  EXPECT_EQ(text.SetAttribute("align", "justify", false), E_FAIL);
  EXPECT_EQ(text.SetAttribute("class", "a", false), 0);
  EXPECT_EQ(text.SetAttribute("crtext", "000000", false), 1);
  EXPECT_FALSE(text.Load(nullptr));
}

TEST(Window, AsksForARedrawOnlyWhileItAndItsAncestorsAreVisible) {
  test::ControlHost host;
  host.Build("<dlg id='1' pos='0,0,-0,-0'><text id='2' pos='1,2,3,4'/></dlg>");
  CTgWindow& text = host.Find(2);
  host.on_notify = [&](NMHDR& header, HWND) {
    EXPECT_EQ(header.hwndFrom, nullptr);
    EXPECT_EQ(header.idFrom, 2u);
    EXPECT_EQ(test::NoticeOf<TgRedrawNotice>(header).handle, text.handle());
  };
  text.Redraw();
  EXPECT_THAT(host.TakeRedraws(), ElementsAre(RECT{1, 2, 3, 4}));

  EXPECT_EQ(host.Find(1).ModifyState(kTgHidden | kTgDisabled, 0), 0u);
  text.Redraw();
  EXPECT_THAT(host.TakeRedraws(), IsEmpty());
  EXPECT_TRUE(text.IsDisabledDeep());
}

TEST(Window, ReportsHoveringAsFarAsItIsAskedTo) {
  test::ControlHost host;
  host.Build("<text id='1' notify='1'/><text id='2' notify='2'/><text id='3'/>");
  host.on_notify = [&](NMHDR& header, HWND) {
    EXPECT_EQ(header.hwndFrom, host.window());
    EXPECT_EQ(header.idFrom, UINT_PTR{test::ControlHost::kDialogId});
  };
  for (const int id : {1, 2, 3}) {
    host.Find(id).SendMessage(WM_MOUSEMOVE);
    host.Find(id).SendMessage(WM_MOUSELEAVE);
  }
  EXPECT_THAT(host.TakeNotices(), ElementsAre("6: 1 wnd 3", "6: 2 wnd 4"));
}

TEST(Window, ARemovedSenderOutlivesItsCallButIsInert) {
  test::ControlHost host;
  host.Build("<slider id='1' pos='0,0,110,10'/>");
  const std::weak_ptr<CTgWindow> slider = host.root().FindChildById(1);
  const int handle = host.Find(1).handle();
  host.on_notify = [&](NMHDR&, HWND) {
    host.root().RemoveChildById(1, /*destroy=*/true);
    ASSERT_FALSE(slider.expired());
    EXPECT_EQ(CTgWindow::FromHandle(handle), nullptr);
    EXPECT_EQ(slider.lock()->SendMessage(WM_CREATE), 0);
  };
  host.Find(1).SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(55, 5));
  EXPECT_THAT(host.TakeNotices(), ElementsAre("11: 1 0 50 0"));
  EXPECT_THAT(host.TakeRedraws(), IsEmpty());
  EXPECT_TRUE(slider.expired());
}

TEST(Window, AnyNotificationMayReloadTheWholeTree) {
  const char markup[] = R"(<dlg id='1' pos='0,0,-0,-0'>
      <text notify='1' pos='0,0,9,9'/><text notify='1' pos='0,0,9,9'/>
      <realwnd pos='0,0,-0,-0'/><realwnd pos='0,0,-0,-0'/><slider id='2' pos='0,0,50,9'/>
      <radio id='3'/><radio id='4'/><radio id='5'/>
      <tabctrl id='6' tabwidth='9' tabheight='9' pos='0,0,-0,-0'><tab/><tab/></tabctrl></dlg>)";
  test::ControlHost host;
  const std::function<void()> actions[] = {
      [&] { host.Find(1).SendMessage(WM_MOUSEMOVE); },
      [&] {
        host.Find(1).Place({1, 1}, {50, 50});
      },
      [&] { host.Find(2).ModifyStateAndRedraw(0, kTgPushed); },
      [&] { host.Find(3).SendMessage(WM_LBUTTONUP); },
      [&] { host.Find(6).SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 1)); },
      [&] { host.Find(6).SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 1)); },
  };
  for (const auto& action : actions) {
    host.Build(markup);
    for (const int radio : {4, 5}) host.Find(radio).ModifyState(kTgChecked, 0);
    const std::weak_ptr<CTgWindow> old_tree = host.root().FindChildById(1);
    host.on_notify = [&](NMHDR&, HWND) {
      host.on_notify = nullptr;
      host.Build(markup);
    };
    action();
    EXPECT_TRUE(old_tree.expired());
    EXPECT_THAT(host.TakeNotices(), IsEmpty());
    EXPECT_THAT(host.TakeRedraws(), IsEmpty());
  }
}

}  // namespace
