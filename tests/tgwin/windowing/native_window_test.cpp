#include "tgwin/windowing/native_window.h"

#include <gtest/gtest.h>

#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/plain_window.h"

namespace {

TEST(NativeWindowTest, CentresOnWhatCanBeSeenAndClampsOnlyWhenAsked) {
  const test::PlainWindow owner{WS_POPUP | WS_VISIBLE, {10, 20, 111, 120}};
  const test::PlainWindow popup{WS_POPUP, {0, 0, 301, 50}, owner.window()};
  TgCenterWindow(popup.window(), owner.window());
  EXPECT_EQ(TgWindowRect(popup.window()), TgRectAt(-90, 45, 301, 50));
  TgCenterWindowInView(popup.window());
  EXPECT_EQ(TgWindowRect(popup.window()), TgRectAt(0, 45, 301, 50));

  const test::PlainWindow child{WS_CHILD, {0, 0, 20, 10}, owner.window()};
  TgCenterWindow(child.window(), owner.window());
  EXPECT_EQ(TgWindowRect(child.window()), TgRectAt(50, 65, 20, 10));

  ShowWindow(owner.window(), SW_HIDE);
  TgCenterWindow(popup.window(), owner.window());
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(TgWindowRect(popup.window()),
            TgRectAt(work.right / 2 - 150, work.bottom / 2 - 25, 301, 50));
}

}  // namespace
