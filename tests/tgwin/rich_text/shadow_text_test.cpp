/*
 * Draws text with a glow into a canvas and judges the result by its pixels. Draw passes the font
 * and the text colour through the DC, as TgDrawShadowText takes neither as an argument. The canvas
 * is larger than the box, so ink that strays outside it would be noticed.
 */
#include "tgwin/rich_text/shadow_text.h"

#include <gtest/gtest.h>

#include "tests/support/resource_counts.h"
#include "tests/tgwin/support/control_host.h"
#include "tgwin/pools/font_pool.h"

namespace {

constexpr RECT kBox{20, 10, 200, 130};

// The strokes are thick, as Wine merely samples a picture that it shrinks, and misses thin ones.
int Draw(const test::Canvas& canvas, const RECT& rect, COLORREF color) {
  const ScopedSelect font{canvas.dc(), TgFontPool::Instance().GetFont(0x4004, false)};
  SetTextColor(canvas.dc(), color);
  return TgDrawShadowText(canvas.dc(), L"HH", rect, DT_CENTER | DT_VCENTER,
                          Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
}

TEST(ShadowText, AFaintWhiteGlowSurroundsTheText) {
  const test::Canvas canvas{220, 140};
  // With red text the blue channel belongs to the white glow alone, and red above 250 marks the
  // text itself.
  ASSERT_NE(Draw(canvas, kBox, RGB(255, 0, 0)), 0);

  RECT text{};
  uint32_t brightest_glow = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const uint32_t pixel = canvas.GetPixel(x, y);
      if ((pixel >> 16 & 0xFF) > 250) text = TgUnion(text, TgRectAt(x, y, 1, 1));
      brightest_glow = std::max(brightest_glow, pixel & 0xFF);
    }
  }
  EXPECT_NEAR((text.left + text.right) / 2, 110, 5);
  EXPECT_NEAR((text.top + text.bottom) / 2, 70, 8);
  EXPECT_GT(brightest_glow, 20u);
  EXPECT_LE(brightest_glow, 135u);
  // The glow has to reach beyond the letters, yet stay within the box.
  EXPECT_FALSE(TgContains(text, test::BoundsOfInk(canvas)));
  EXPECT_TRUE(TgContains(kBox, test::BoundsOfInk(canvas)));
}

TEST(ShadowText, CopesWithTinyRectanglesAndLeavesNothingBehind) {
  const test::Canvas canvas{220, 140};
  // No width, and then a bottom above the top: both must return 0 and draw nothing.
  EXPECT_EQ(Draw(canvas, {50, 10, 50, 70}, 0xFFFFFF), 0);
  EXPECT_EQ(Draw(canvas, {50, 70, 90, 10}, 0xFFFFFF), 0);
  EXPECT_EQ(test::BoundsOfInk(canvas), RECT{});
  EXPECT_NE(Draw(canvas, {0, 0, 5, 5}, 0xFFFFFF), 0);

  Draw(canvas, kBox, 0);
  const int objects = test::CountGdiObjects();
  for (int i = 0; i < 5; ++i) Draw(canvas, kBox, 0);
  EXPECT_EQ(test::CountGdiObjects(), objects);
}

}  // namespace
