/*
 * Sends mouse messages through a host to an owner event dialog and checks what its listener hears.
 * The fixture is the listener: its callbacks end in Hear, which adds the event and the child's id
 * to heard_, and Send returns what one message added, such as "move1 enter1". When a test sets
 * fatal_event_, Hear also destroys the dialog from within that callback.
 */
#include "tgwin/extended/owner_event_dialog.h"

#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"
#include "tgwin/extended/control_creator.h"

namespace {

using testing::ElementsAre;

constexpr POINT kOnFirst{15, 5};  // The second child lies here too.
constexpr POINT kOnSecond{25, 5};
constexpr POINT kOnThird{45, 5};
constexpr POINT kOnNothing{90, 5};

class OwnerEventDialog : public testing::Test, public CTgOwnerEventDlg::IChildCtrlEventListener {
 protected:
  OwnerEventDialog() { Build(); }

  void Build() {
    // The hidden 7 and the transparent 8 cover the whole dialog and come first, yet no event may
    // name them. Buttons 1 and 2 share columns 10 to 19, where the earlier one wins.
    host_.Build(R"(<ownereventdlg id='9' pos='0,0,100,10' tip='own'>
          <text id='7' pos='0,0,-0,-0' show='0'/><text id='8' pos='0,0,-0,-0' transparent='1'/>
          <button id='1' pos='0,0,20,10' tip='first' notify='2'/>
          <button id='2' pos='10,0,40,10' tip='second'/><button id='3' pos='40,0,60,10'/>
        </ownereventdlg>)");
    // A newly built dialog has no listener, so this must follow each build.
    dialog().set_listener(this);
  }

  CTgOwnerEventDlg& dialog() { return host_.Find<CTgOwnerEventDlg>(9); }

  // What the listener hears of one message.
  std::string Send(UINT message, POINT point, WPARAM wparam = 0) {
    heard_.clear();
    host_.SendMouse(message, point, wparam);
    return heard_;
  }

  void Hear(const std::string& event, const CTgWindow& child) {
    heard_ += (heard_.empty() ? "" : " ") + event + std::to_string(child.id());
    // Comes after the note is written, because the removal may take the child with it and its id
    // could no longer be read.
    if (event == fatal_event_) host_.root().RemoveChildById(9, /*destroy=*/true);
  }

  using Dialog = CTgOwnerEventDlg;
  void OnChildLButtonDown(Dialog&, CTgWindow& child, POINT) override { Hear("down", child); }
  void OnChildClick(Dialog&, CTgWindow& child, POINT) override { Hear("click", child); }
  void OnChildRButtonDown(Dialog&, CTgWindow& child, POINT) override { Hear("rdown", child); }
  void OnChildRButtonUp(Dialog&, CTgWindow& child, POINT) override { Hear("rup", child); }
  void OnChildMouseEnter(Dialog&, CTgWindow& child, POINT) override { Hear("enter", child); }
  void OnChildMouseLeave(Dialog&, CTgWindow& child) override { Hear("leave", child); }
  void OnChildDblClick(Dialog&, CTgWindow& child, POINT) override { Hear("double", child); }
  void OnChildMouseMove(Dialog&, CTgWindow& child, POINT) override { Hear("move", child); }
  void OnChildMouseWheel(Dialog&, CTgWindow& child, short delta, UINT keys, POINT point) override {
    // These values fit just kWheelDown sent at kOnSecond, so a test that turns the wheel must use
    // that pair.
    EXPECT_EQ(delta, -WHEEL_DELTA);
    EXPECT_EQ(keys, MK_SHIFT);
    EXPECT_EQ(point.x, kOnSecond.x);
    Hear("wheel", child);
  }

  // The high word carries the delta and the low word the keys. -120 travels as 0xFF88 and must be
  // read back as a signed short.
  static constexpr WPARAM kWheelDown = MAKEWPARAM(MK_SHIFT, -WHEEL_DELTA);

  std::string heard_;
  std::string fatal_event_;
  CTgControlCreator creator_;
  test::ControlHost host_{{100, 10}, &creator_};
};

TEST_F(OwnerEventDialog, TheHoverGoesToTheFirstEnabledChildWithItsTip) {
  std::vector<std::wstring> tips;
  host_.on_private_message = [&tips](UINT message, WPARAM wparam, LPARAM) {
    // The message is WM_APP + 501 with the tip's text in wparam. The text is copied during the
    // call, so the pointer need not last.
    if (message == 0x81F5) tips.emplace_back(reinterpret_cast<const wchar_t*>(wparam));
    return 0;
  };
  host_.Find(3).ModifyState(kTgDisabled, 0);
  EXPECT_EQ(Send(WM_MOUSEMOVE, kOnFirst), "move1 enter1");
  EXPECT_EQ(Send(WM_MOUSEMOVE, kOnFirst), "move1");
  EXPECT_EQ(dialog().GetTip(), L"first");
  // The move is reported first and already names the child now under the mouse; then the old child
  // is left before the new one is entered.
  EXPECT_EQ(Send(WM_MOUSEMOVE, kOnSecond), "move2 leave1 enter2");
  EXPECT_EQ(host_.Find(2).state(), kTgHovered);
  // Button 3 is disabled: the mouse leaves 2 but enters nothing, and a press there is not heard
  // either.
  EXPECT_EQ(Send(WM_MOUSEMOVE, kOnThird), "leave2");
  EXPECT_EQ(Send(WM_LBUTTONDOWN, kOnThird), "");
  EXPECT_EQ(Send(WM_MOUSEMOVE, kOnNothing), "");
  EXPECT_EQ(dialog().GetTip(), L"own");
  // A tip is sent when a child is entered, not again while the mouse stays on it. Going back to
  // the dialog's own tip sends nothing.
  EXPECT_THAT(tips, ElementsAre(L"first", L"second"));
}

TEST_F(OwnerEventDialog, AClickEndsOnTheChildThatItBeganOn) {
  EXPECT_EQ(Send(WM_LBUTTONDOWN, kOnFirst), "down1");
  // While the button is down, moves go to the pressed child, even over another one. The release
  // elsewhere then gives a leave and no click.
  EXPECT_EQ(Send(WM_MOUSEMOVE, kOnSecond), "move1");
  EXPECT_EQ(Send(WM_LBUTTONUP, kOnSecond), "leave1");
  EXPECT_THAT(host_.TakeNotices(), ElementsAre("6: 1 wnd 4"));

  Send(WM_LBUTTONDOWN, kOnSecond);
  EXPECT_EQ(Send(WM_LBUTTONUP, kOnSecond), "click2");
  EXPECT_EQ(Send(WM_LBUTTONDBLCLK, kOnSecond), "double2");

  EXPECT_EQ(Send(WM_RBUTTONDOWN, kOnFirst), "rdown1");
  EXPECT_EQ(Send(WM_RBUTTONUP, kOnSecond), "");
  Send(WM_RBUTTONDOWN, kOnFirst);
  EXPECT_EQ(Send(WM_RBUTTONUP, kOnFirst), "rup1");

  Send(WM_MOUSEMOVE, kOnFirst);
  // No move comes before this press, so the press itself must take the hover from 1 to 2. The
  // leave then names 2 alone, and neither button keeps a state.
  Send(WM_LBUTTONDOWN, kOnSecond);
  EXPECT_EQ(Send(WM_MOUSELEAVE, {}), "leave2");
  EXPECT_EQ(host_.Find(1).state() | host_.Find(2).state(), 0);
}

TEST_F(OwnerEventDialog, TheWheelReachesTheHoveredChildOnce) {
  EXPECT_EQ(Send(WM_MOUSEWHEEL, kOnSecond, kWheelDown), "");
  Send(WM_MOUSEMOVE, kOnFirst);
  // The hovered child counts and not the point: the wheel turns over button 2, but the last move
  // was on button 1.
  EXPECT_EQ(Send(WM_MOUSEWHEEL, kOnSecond, kWheelDown), "wheel1");
  EXPECT_EQ(Send(WM_MOUSEWHEEL, kOnSecond, kWheelDown), "wheel1");
}

TEST_F(OwnerEventDialog, TheListenerMayRemoveItAtAnyEvent) {
  for (const char* event : {"move", "enter", "wheel", "down", "click", "leave"}) {
    fatal_event_ = event;
    heard_.clear();
    // The round before destroyed the dialog, so a new one is needed.
    Build();
    for (const UINT message :
         {WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSELEAVE}) {
      // Send would clear heard_ before each message, so the host is called directly and the whole
      // run is kept.
      host_.SendMouse(message, kOnSecond, kWheelDown);
    }
    // The fatal event must be the last one heard. For "enter" the record is "move2 enter2", and
    // the four messages that follow add nothing.
    EXPECT_THAT(heard_, testing::EndsWith(fatal_event_ + "2"));
  }
}

}  // namespace
