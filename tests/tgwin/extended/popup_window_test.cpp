/*
 * Checks that a popup window follows its control: where it lies, when it shows and when it is
 * destroyed. The fixture answers the control's private messages about the host window and its
 * layering, builds the control inside a dlg and hands it the popup. The tests then change the
 * control or send host messages to the root, and look at the popup by plain Win32 calls.
 */
#include "tgwin/extended/popup_window.h"

#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"
#include "tgwin/extended/control_creator.h"

namespace {

using testing::ElementsAre;

class PopupWindow : public testing::Test {
 protected:
  PopupWindow() {
    // Puts the parent's corner at 100,200 on the screen, so a control at 5,6 has its popup at
    // 105,206.
    MoveWindow(GetParent(host_.window()), 100, 200, 200, 100, FALSE);
    host_.on_private_message = [this](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
      // The window is handed back through the pointer in lparam, while the answer on layering is
      // the return value. layered_ is read at each call, so a test can change it after the build.
      if (message == 0x81F7) *reinterpret_cast<HWND*>(lparam) = host_.window();
      return message == 0x81F8 ? layered_ : 1;
    };
    host_.Build("<dlg id='2' pos='0,0,-0,-0'><realwndex id='1' pos='0,0,9,9'/></dlg>");
    // The control becomes the owner of the popup. popup_ stays a plain handle to look at and must
    // not be destroyed by the fixture.
    control().set_popup(UniqueWindow{popup_});
  }

  CTgRealWndEx& control() { return host_.Find<CTgRealWndEx>(1); }

  RECT PopupRect() const {
    RECT rect{};
    GetWindowRect(popup_, &rect);
    return rect;
  }

  bool layered_ = true;
  CTgControlCreator creator_;
  test::ControlHost host_{{200, 100}, &creator_};
  const HWND popup_ =
      CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
};

TEST_F(PopupWindow, StaysOverItsControl) {
  std::vector<INT_PTR> senders;
  host_.on_notify = [&](NMHDR& header, HWND) { senders.push_back(header.idFrom); };
  control().SetAttribute("pos", "5,6,w70,h80", false);
  host_.root().Relayout();
  EXPECT_EQ(PopupRect(), TgRectAt(105, 206, 70, 80));
  EXPECT_THAT(host_.TakeNotices(), ElementsAre("2: 1 5 6 75 86", "2: 1 5 6 75 86"));
  // The two notices tell the same place and differ in the idFrom of their header.
  EXPECT_THAT(senders, ElementsAre(test::ControlHost::kDialogId, -1));
  EXPECT_FALSE(IsWindowVisible(popup_));

  // The parent is not really moved, so the place must come from the message. Its words are signed:
  // -20 + 5 = -15 and 30 + 6 = 36.
  host_.root().OnHostMessage(WM_MOVE, 0, MAKELPARAM(-20, 30));
  EXPECT_EQ(PopupRect(), TgRectAt(-15, 36, 70, 80));
  WINDOWPOS placement{nullptr, nullptr, 40, 50, 0, 0, 0};
  host_.root().OnHostMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&placement));
  EXPECT_EQ(PopupRect(), TgRectAt(45, 56, 70, 80));
}

TEST_F(PopupWindow, ShowsOnlyWhileItsControlAndItsHostDo) {
  std::string shown;
  const auto look = [&] { shown += IsWindowVisible(popup_) ? 'x' : '.'; };
  for (const bool control_shown : {true, false}) {
    control().SendMessage(WM_SHOWWINDOW, control_shown);
    look();
    for (const bool host_shown : {false, true}) {
      host_.root().OnHostMessage(WM_SHOWWINDOW, host_shown, 0);
      look();
    }
  }
  host_.Find(2).Show(false);
  control().SendMessage(WM_SHOWWINDOW, TRUE);
  look();
  // The popup shows with its control, then hides and returns with the host. Once the control is
  // hidden, the host's return does not bring it back. The last dot is for a control shown inside a
  // hidden parent.
  EXPECT_EQ(shown, "x.x....");
}

TEST_F(PopupWindow, GoesWithItsControlEvenInTheMiddleOfAMove) {
  host_.on_notify = [this](NMHDR&, HWND) { host_.root().RemoveChildById(2, /*destroy=*/true); };
  // Keeps the object alive while SetAttribute is still running in it, because the notice sent from
  // there removes its parent.
  const TgWindowPtr held = control().KeepAlive();
  held->SetAttribute("pos", "5,6,70,80", false);
  EXPECT_EQ(host_.TakeNotices().size(), 1);
  // The popup goes when the control is removed, although held still keeps the object itself.
  EXPECT_FALSE(IsWindow(popup_));
}

TEST_F(PopupWindow, IsLeftAloneInAHostThatIsNotLayered) {
  layered_ = false;
  // Has the control's id, 1. In a host that is not layered, this is the window that WM_SHOWWINDOW
  // shows, while the popup stays as it was created.
  const HWND child = CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, host_.window(),
                                   reinterpret_cast<HMENU>(1), nullptr, nullptr);
  control().SetAttribute("pos", "5,6,70,80", false);
  control().SendMessage(WM_SHOWWINDOW, TRUE);
  control().OnHostMessage(WM_MOVE, 0, MAKELPARAM(20, 30));
  EXPECT_THAT(host_.TakeNotices(), ElementsAre("2: 1 5 6 70 80"));
  EXPECT_EQ(PopupRect(), (RECT{0, 0, 1, 1}));
  EXPECT_FALSE(IsWindowVisible(popup_));
  // The style bit tells of the child alone; IsWindowVisible would also depend on the host being
  // visible.
  EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE);

  host_.Build("");
  EXPECT_FALSE(IsWindow(popup_));
}

}  // namespace
