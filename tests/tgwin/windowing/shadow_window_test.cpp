#include "tgwin/windowing/shadow_window.h"

#include <gtest/gtest.h>

#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tests/tgwin/support/plain_window.h"
#include "tgwin/windowing/native_window.h"

namespace {

class ShadowWindowTest : public testing::Test, public IShadowPaintHook {
 protected:
  ShadowWindowTest() {
    shadow_.set_extent(4);
    shadow_.set_paint_hook(this);
    owner_.on_message = [this](UINT message, WPARAM wparam, LPARAM lparam) {
      shadow_.OnOwnerMessage(message, wparam, owner(), lparam);
      return std::nullopt;
    };
  }

  bool OnPaintShadow(HDC, const RECT& rect) override {
    painted_.push_back(rect);
    return true;
  }

  HWND owner() const { return owner_.window(); }
  bool IsOnScreen() const { return IsWindowVisible(shadow_.window()); }

  std::vector<RECT> painted_;
  CShadowWnd shadow_;
  test::PlainWindow owner_{WS_POPUP | WS_VISIBLE, TgRectAt(100, 100, 300, 200)};
};

TEST_F(ShadowWindowTest, SurroundsItsOwnerAndFollowsIt) {
  EXPECT_TRUE(shadow_.OnOwnerMessage(WM_TIMER, 0, owner(), 0));
  shadow_.Show(owner());
  EXPECT_FALSE(shadow_.shown());

  shadow_.Create(owner());
  const HWND window = shadow_.window();
  shadow_.Create(owner());
  EXPECT_EQ(FindWindowW(L"TgShadowWndClass", nullptr), window);
  EXPECT_EQ(GetWindow(window, GW_OWNER), owner());
  EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), WS_EX_LAYERED | WS_EX_TRANSPARENT);
  EXPECT_FALSE(IsOnScreen());
  EXPECT_FALSE(shadow_.OnOwnerMessage(WM_TIMER, 0, owner(), 0));
  EXPECT_TRUE(shadow_.OnOwnerMessage(WM_MOVING, 0, owner(), 0));

  shadow_.Show(owner());
  EXPECT_TRUE(IsOnScreen());
  EXPECT_EQ(TgWindowRect(window), TgRectAt(96, 96, 308, 208));
  SetWindowPos(owner(), nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(TgWindowRect(window), TgRectAt(146, 116, 308, 208));

  // A new size is drawn at the owner's next paint, once, and again when the resizing ends.
  painted_.clear();
  MoveWindow(owner(), 150, 120, 100, 50, FALSE);
  EXPECT_TRUE(painted_.empty());
  for (const UINT message : {WM_PAINT, WM_PAINT, WM_EXITSIZEMOVE}) {
    SendMessageW(owner(), message, 0, 0);
  }
  EXPECT_EQ(painted_, std::vector(2, RECT{0, 0, 108, 58}));
  EXPECT_EQ(TgWindowRect(window), TgRectAt(146, 116, 108, 58));

  owner_.DestroyWindow();
  EXPECT_FALSE(IsWindow(window));
  const test::PlainWindow next_owner{WS_POPUP, {}};
  shadow_.Create(next_owner.window());
  EXPECT_EQ(GetWindow(shadow_.window(), GW_OWNER), next_owner.window());
}

TEST_F(ShadowWindowTest, HidesWhileItsOwnerIsMinimisedEmptyOrHidden) {
  shadow_.Create(owner());
  shadow_.Show(owner());
  SendMessageW(owner(), WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_FALSE(IsOnScreen());
  SendMessageW(owner(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_TRUE(IsOnScreen());
  EXPECT_EQ(painted_.size(), 2u);

  MoveWindow(owner(), 100, 100, 300, 0, FALSE);
  EXPECT_FALSE(IsOnScreen());
  MoveWindow(owner(), 100, 100, 300, 200, FALSE);
  EXPECT_TRUE(IsOnScreen());

  ShowWindow(owner(), SW_HIDE);
  EXPECT_FALSE(IsOnScreen());
  shadow_.Show(owner());
  EXPECT_FALSE(IsOnScreen());
}

TEST(ShadowSkinTest, KeepsTheCornersAndStretchesOnePixelAlongEachSide) {
  test::Canvas canvas{9, 7};
  TgDrawShadowFrame(canvas.dc(), canvas.size());
  EXPECT_EQ(canvas.Read(), test::Picture(7, "........."));

  test::FakeResources resources;
  resources.AddPng(1, {"abccde", "fghhij", "kl##mn", "kl##mn", "opqqrs", "tuvvwx"});
  test::AddSkins("<png name='dlg_shadow' src='1'/>");
  TgDrawShadowFrame(canvas.dc(), canvas.size());
  const test::Picture picture = canvas.Read();
  EXPECT_EQ(picture, (test::Picture{"abcccccde", "fghhhhhij", "kl.....mn", "kl.....mn", "kl.....mn",
                                    "opqqqqqrs", "tuvvvvvwx"}));
}

}  // namespace
