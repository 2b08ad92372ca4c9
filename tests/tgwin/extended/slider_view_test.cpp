/*
 * Drives a slider view by mouse messages and attributes, and checks its value by the places of the
 * thumb and the bar and by the events of its sink. The fixture is the sink and writes events down
 * as text; TakeEvents hands them over and empties the list, so a check covers what came since the
 * one before. The track spans columns 10 to 210, which makes 2 columns for one value while the
 * maximum is 100.
 */
#include "tgwin/extended/slider_view.h"

#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"
#include "tgwin/extended/control_creator.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The thumb and the bar come before the track that they go by.
constexpr char kSlider[] = R"(<sliderviewex id='9' pos='0,0,220,10' current_value='30'
        step_value='7'>
      <dlg id='5' pos='0,1,w10,h8'><text id='6' pos='2,0,-2,-0' transparent='1'/></dlg>
      <text id='4' pos='12,2,w1,h6'/><text id='3' pos='10,0,210,10'/>
      <button id='1' pos='0,0,10,10'/><button id='2' pos='210,0,220,10'/>
    </sliderviewex>)";

class SliderView : public testing::Test, public CTgSliderViewEx::IEventSink {
 protected:
  SliderView() {
    host_.Build(kSlider);
    slider().set_sink(this);
  }

  CTgSliderViewEx& slider() { return host_.Find<CTgSliderViewEx>(9); }
  void Send(UINT message, int x) { slider().SendMessage(message, 0, MAKELPARAM(x, 5)); }
  LRESULT Wheel(short delta) { return slider().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta)); }
  void Click(int x) {
    Send(WM_LBUTTONDOWN, x);
    Send(WM_LBUTTONUP, x);
  }

  // A change is written as the value and the number of its reason.
  std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }
  void OnValueChanged(CTgSliderViewEx&, int value, CTgSliderViewEx::Reason reason) override {
    events_.push_back(std::to_string(value) + " by " + std::to_string(static_cast<int>(reason)));
  }
  void OnDragStarted(CTgSliderViewEx&) override { events_.emplace_back("start"); }
  void OnDragEnded(CTgSliderViewEx&) override { events_.emplace_back("end"); }

  std::vector<std::string> events_;
  CTgControlCreator creator_;
  test::ControlHost host_{{220, 10}, &creator_};
};

TEST_F(SliderView, TheThumbAndTheBarShowTheValue) {
  // 30 of 100 lies 200 * 30 / 100 = 60 columns along the track, at column 70. The thumb is 10 wide
  // and centred there, from 65 to 75, and its child moves with it. The bar keeps its left edge at
  // 12 and becomes 60 wide.
  EXPECT_EQ(host_.Find(5).GetRect(), (RECT{65, 1, 75, 9}));
  EXPECT_EQ(host_.Find(6).GetRect(), (RECT{67, 1, 73, 9}));
  EXPECT_EQ(host_.Find(4).GetRect(), (RECT{12, 2, 72, 8}));

  slider().SetAttribute("current_value", "250", false);
  slider().SetAttribute("current_value", "100", false);
  // 250 is cut to 100, so setting 100 afterwards changes nothing and a single event is sent.
  EXPECT_THAT(TakeEvents(), ElementsAre("100 by 0"));
  EXPECT_THAT(host_.TakeRedraws(), ElementsAre(RECT{0, 0, 220, 10}));

  slider().SetAttribute("max_value", "400", false);
  // The value of 100 is now a quarter of the maximum: 50 columns along, centred on 60.
  EXPECT_EQ(host_.Find(5).GetRect().left, 55);
  slider().SetAttribute("max_value", "-5", false);
  // A negative maximum is not used as it stands; the thumb ends up centred on 210, the far end.
  EXPECT_EQ(host_.Find(5).GetRect().left, 205);
}

TEST_F(SliderView, TheTrackTheButtonsAndTheWheelChangeTheValue) {
  Click(110);
  Click(30);  // Through the bar.
  Click(5);
  Click(215);
  // Column 110 lies 100 into the track and gives 50, column 30 gives 10. The buttons then take one
  // step of 7 down to 3 and one up to 10.
  EXPECT_THAT(TakeEvents(), ElementsAre("50 by 1", "10 by 1", "3 by 2", "10 by 3"));

  Send(WM_MOUSEMOVE, 150);
  // Turning forward lowers the value, here from 10 to 3, and the answer 1 says that it changed.
  EXPECT_EQ(Wheel(WHEEL_DELTA), 1);
  slider().SetAttribute("step_value", "2147483647", false);
  // 3 plus this step does not fit an int, yet the value must stop at 100. The next turn then
  // changes nothing and answers 0.
  EXPECT_EQ(Wheel(-WHEEL_DELTA), 1);
  EXPECT_EQ(Wheel(-WHEEL_DELTA), 0);
  slider().SetAttribute("enable_mousewhell", "0", false);
  EXPECT_EQ(Wheel(WHEEL_DELTA), 0);
  EXPECT_THAT(TakeEvents(), ElementsAre("3 by 5", "100 by 5"));
}

TEST_F(SliderView, ADragLastsUntilTheThumbIsClickedOrLeft) {
  Send(WM_LBUTTONDOWN, 66);
  // The value follows the mouse and not the distance moved: (130 - 10) / 2 = 60, although the
  // press was 4 columns left of the thumb's centre.
  Send(WM_MOUSEMOVE, 130);
  Send(WM_LBUTTONUP, 130);
  Send(WM_MOUSEMOVE, 133);
  EXPECT_THAT(TakeEvents(), ElementsAre("start", "60 by 4", "end"));

  Send(WM_LBUTTONDOWN, 130);
  Send(WM_MOUSEMOVE, -500);
  Send(WM_LBUTTONUP, -500);
  Send(WM_MOUSELEAVE, 0);
  // Far left of the track the value stops at 0. The release off the thumb and the leave give one
  // end between them.
  EXPECT_THAT(TakeEvents(), ElementsAre("start", "0 by 4", "end"));
}

TEST_F(SliderView, NeedsATrackWithAWidth) {
  Send(WM_LBUTTONDOWN, 66);
  // Drops the event of the press, so that the last check sees what comes after it.
  TakeEvents();
  host_.Find(3).SetAttribute("pos", "10,0,10,10", false);
  // A column is turned into a value by way of the track's width, which is now 0, so the move must
  // change nothing. The next one finds no track at all.
  Send(WM_MOUSEMOVE, 130);
  slider().RemoveChildById(3, /*destroy=*/true);
  Send(WM_MOUSEMOVE, 140);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_TRUE(host_.Find(4).IsHidden());
  EXPECT_TRUE(host_.Find(5).IsHidden());
}

TEST_F(SliderView, MayBeReloadedOrRemovedInTheMiddleOfADrag) {
  Send(WM_LBUTTONDOWN, 66);
  test::LoadMarkup(slider(), kSlider);
  host_.root().Relayout();
  // Column 74 is on the new thumb, but the drag belonged to the old one: neither a change nor an
  // end is heard.
  Send(WM_MOUSEMOVE, 74);
  EXPECT_THAT(TakeEvents(), ElementsAre("start"));

  // The host's notice goes out before the sink's event. As it destroys the slider here, the sink
  // must not be told.
  host_.on_notify = [this](NMHDR&, HWND) { host_.root().RemoveChildById(9, /*destroy=*/true); };
  slider().SetAttribute("current_value", "90", false);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

}  // namespace
