#include "tgwin/lists/scroll_bar.h"

#include <climits>

#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr UINT kMoved = WM_APP + 502;
constexpr UINT kButton = WM_APP + 507;

class Parent : public CTgDialog {
 public:
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM) override {
    messages.emplace_back(message, static_cast<int>(wparam));
    return 0;
  }

  std::vector<std::pair<UINT, int>> messages;
};

class ScrollBar : public testing::Test {
 protected:
  ScrollBar() {
    bar_.SetParent(parent_.handle());
    bar_.Place({10, 50}, {12, 200});
    bar_.SetRange(200, 1000);
  }

  void Send(UINT message, int y) { bar_.SendMessage(message, 0, MAKELPARAM(10, y)); }
  auto TakeMessages() { return std::exchange(parent_.messages, {}); }

  test::Canvas Paint() {
    test::Canvas canvas{40, 260};
    bar_.Paint(canvas.dc(), nullptr);
    return canvas;
  }

  Parent parent_;
  CTgScrollBar bar_;
};

TEST_F(ScrollBar, TheThumbFollowsRangeAndPosition) {
  const struct {
    int total, position;
    RECT thumb;
  } kCases[] = {
      {1000, 0, {12, 50, 20, 90}},
      {1000, 1, {12, 51, 20, 91}},
      {1000, 800, {12, 210, 20, 250}},
      {10000, 4900, {12, 140, 20, 160}},
      {INT_MAX, INT_MAX - 200, {12, 230, 20, 250}},
  };
  for (const auto& [total, position, thumb] : kCases) {
    bar_.SetRange(200, total);
    bar_.SetPos(position);
    EXPECT_EQ(bar_.thumb(), thumb) << total << ' ' << position;
  }
  EXPECT_EQ(bar_.PixelsToPos(-180), 200 - INT_MAX);

  bar_.SetRange(200, 500);
  for (const int outside : {-1, 301}) bar_.SetPos(outside);
  EXPECT_EQ(bar_.position(), 300);
  bar_.SetRange(200, 200);
  EXPECT_TRUE(bar_.IsHidden());
  EXPECT_EQ(bar_.position(), 0);
  EXPECT_EQ(bar_.PosToPixels(5), 0);
  EXPECT_THAT(TakeMessages(), IsEmpty());

  CTgWindowScollBar list_bar;
  list_bar.Place({10, 50}, {12, 20});
  list_bar.SetRange(20, 1000);
  EXPECT_EQ(list_bar.thumb(), (RECT{12, 0, 20, 20}));
  EXPECT_EQ(list_bar.PixelsToPos(5), 0);
}

TEST_F(ScrollBar, DragsAndPressesOnTheTrackReachTheParent) {
  Send(WM_LBUTTONDOWN, 60);
  for (const int y : {70, 70, 900, 899}) Send(WM_MOUSEMOVE, y);
  Send(WM_LBUTTONUP, 0);
  Send(WM_MOUSEMOVE, 100);
  EXPECT_THAT(TakeMessages(),
              ElementsAre(Pair(kButton, WM_LBUTTONDOWN), Pair(kMoved, 50), Pair(kMoved, 750),
                          Pair(kMoved, -5), Pair(kButton, WM_LBUTTONUP)));

  Send(WM_LBUTTONDOWN, 100);
  Send(WM_MOUSEMOVE, 110);
  EXPECT_EQ(bar_.thumb().top, 100);
  Send(WM_LBUTTONDOWN, 200);
  EXPECT_EQ(bar_.thumb().bottom, 200);

  Send(WM_LBUTTONDOWN, 190);
  bar_.SendMessage(WM_MOUSELEAVE);
  Send(WM_MOUSEMOVE, 100);
  EXPECT_EQ(bar_.thumb().bottom, 200);
}

TEST_F(ScrollBar, LooksAsItsAttributesSay) {
  EXPECT_EQ(bar_.QuerySize({50, 50}), (SIZE{11, 0}));
  test::LoadMarkup(bar_, "<scrollbar color_bar='FF0000FF' color_bar_hv='FF00FF00' barwidth='7'/>");
  EXPECT_EQ(bar_.QuerySize(), (SIZE{7, 0}));
  bar_.Place({10, 50}, {12, 200});
  const auto color_at = [this](int x, int y) { return Paint().GetPixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(color_at(16, 70), 0x0000FFu);
  EXPECT_EQ(color_at(16, 54), 0x0000FFu);
  EXPECT_EQ(color_at(16, 50), 0u);
  EXPECT_EQ(color_at(16, 95), 0u);

  bar_.ModifyState(kTgPushed, 0);
  bar_.SetAttribute("rectanglebar", "1", false);
  EXPECT_EQ(color_at(16, 70), 0x00FF00u);
  EXPECT_EQ(color_at(16, 54), 0u);
  bar_.SetAttribute("color_bar_border", "FFFF0000", false);
  EXPECT_EQ(test::BoundsOfColor(Paint(), RGB(255, 0, 0)), (RECT{12, 52, 21, 93}));

  EXPECT_EQ(bar_.HitTest({10, 240}, true), bar_.handle());
  bar_.SetAttribute("permanent_hide", "1", false);
  EXPECT_EQ(bar_.HitTest({10, 240}, true), 0);
  EXPECT_EQ(test::BoundsOfInk(Paint()), RECT{});
}

}  // namespace
