/*
 * Drives a slider with mouse messages and checks the thumb's place and frame, the notices and the
 * redraws. The thumb's frames a, b and c show it at rest, hovered and pushed. The track is 110
 * wide and the thumb 10, which leaves 100 pixels of travel from x 20, so one percent is one pixel.
 */
#include "tgwin/controls/slider.h"

#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Slider : public testing::Test {
 protected:
  Slider() {
    resources_.AddPng(1, test::Enlarge({"abc"}, 10));
    resources_.AddPng(2, test::Picture(10, std::string(110, 't')));
    test::AddSkins("<png name='thumb' src='1' subwidth='10'/><png name='track' src='2'/>");
    host_.Build(R"(<slider id='1' sliderpos='50' skin='thumb' skinbg='track' pos='20,0,w110,h10'
        bgleftmargin='1' bgtopmargin='2' bgrightmargin='3' bgbottommargin='4'/>)");
  }

  TgSlider& slider() { return host_.Find<TgSlider>(1); }
  void Send(UINT message, int x) { slider().SendMessage(message, 0, MAKELPARAM(x, 5)); }
  RECT Drawn(char symbol) { return test::BoundsOfColor(host_.Paint(), test::ColorOf(symbol)); }

  test::FakeResources resources_;
  test::ControlHost host_;
};

TEST_F(Slider, TheThumbFollowsADragUntilThePushEnds) {
  // The margins shrink the track on its four sides: 20 + 1, 0 + 2, 130 - 3 and 10 - 4.
  EXPECT_EQ(Drawn('t'), (RECT{21, 2, 127, 6}));
  EXPECT_EQ(Drawn('a'), (RECT{70, 0, 80, 10}));
  Send(WM_MOUSEMOVE, 72);
  EXPECT_EQ(Drawn('b').left, 70);

  // The press lands 2 pixels into the thumb, and the drag keeps that distance: 82 puts the thumb
  // at 80.
  Send(WM_LBUTTONDOWN, 72);
  Send(WM_MOUSEMOVE, 82);
  EXPECT_EQ(Drawn('c').left, 80);
  Send(WM_MOUSEMOVE, -300);
  host_.TakeRedraws();
  // The thumb already stands at 0, so going further left changes nothing.
  Send(WM_MOUSEMOVE, -400);
  EXPECT_THAT(host_.TakeRedraws(), IsEmpty());

  slider().ModifyState(0, kTgPushed | kTgHovered);
  // The push has ended already, so clearing it again must not send a second closing notice.
  slider().ModifyState(0, kTgPushed);
  Send(WM_MOUSEMOVE, 100);
  EXPECT_EQ(Drawn('a').left, 20);
  EXPECT_THAT(host_.TakeNotices(), ElementsAre("11: 1 50 60 0", "11: 1 60 0 0", "12: 1 0 0 0"));
}

TEST_F(Slider, APressBesideTheThumbCentresItUnlessTheHostRefuses) {
  // Half the thumb and the left edge come off the point: 45 - 5 - 20 = 20. A press at 129 gives
  // 104, which is held at 100.
  Send(WM_LBUTTONDOWN, 45);
  EXPECT_EQ(slider().percent(), 20);

  host_.on_notify = [](NMHDR& header, HWND) {
    if (header.code == 11) test::NoticeOf<TgSliderNotice>(header).refused = TRUE;
  };
  Send(WM_LBUTTONDOWN, 129);
  EXPECT_THAT(host_.TakeNotices(), ElementsAre("11: 1 50 20 0", "11: 1 20 100 0"));
  EXPECT_EQ(slider().percent(), 20);
  EXPECT_EQ(Drawn('c').left, 40);
}

TEST_F(Slider, StaysInRangeWhateverItsPositionOrWidth) {
  slider().SetAttribute("sliderpos", "250", false);
  EXPECT_EQ(Drawn('a').left, 120);
  // These widths leave no travel or a negative one, so a position cannot be worked out by dividing
  // by it.
  for (const char* pos : {"0,0,10,10", "0,0,4,10", "50,0,0,10"}) {
    slider().SetAttribute("pos", pos, false);
    Send(WM_LBUTTONDOWN, 30);
    Send(WM_MOUSEMOVE, 60);
  }
  EXPECT_THAT(host_.TakeNotices(), IsEmpty());
}

}  // namespace
