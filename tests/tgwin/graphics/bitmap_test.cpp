/*
 * Checks that reading, writing and drawing stay inside a bitmap's pixels, that scaling keeps
 * sub-images apart and that blending takes straight alpha.
 */
#include "tgwin/graphics/bitmap.h"

#include <gmock/gmock.h>

#include "tests/tgwin/support/pictures.h"
#include "tgwin/graphics/blits.h"

namespace {

using test::Canvas;
using test::Picture;

TEST(Bitmap, StaysInsideItsPixels) {
  Canvas bitmap{Picture{"ab", "cd"}};
  // One past the end of the row. Unchecked, this would hit the c that starts the next row.
  bitmap.SetPixel(2, 0, 1);
  EXPECT_EQ(bitmap.GetPixel(0, -1), 0u);
  Canvas canvas{3, 2};
  // The source is cut to the column that exists, b over d, and stretched to the 2 by 2 target. A
  // source wholly outside draws nothing and still succeeds.
  EXPECT_TRUE(bitmap.AlphaBlendTo(canvas.dc(), {0, 0, 2, 2}, {1, 0, 9, 9}, kTgOpaque));
  EXPECT_TRUE(bitmap.AlphaBlendTo(canvas.dc(), canvas.rect(), {5, 5, 9, 9}, kTgOpaque));
  EXPECT_EQ(canvas.Read(), (Picture{"bb.", "dd."}));

  bitmap.ClearRegion(UniqueRegion{CreateRectRgn(1, 0, 9, 1)}.get());
  EXPECT_EQ(bitmap.Read(), (Picture{"a.", "cd"}));
  EXPECT_EQ(bitmap.GetPixel(1, 0), 0u);

  EXPECT_FALSE(bitmap.CreateDib(0, 5));
  // The failed CreateDib leaves no old pixels to draw.
  EXPECT_FALSE(bitmap.DrawTo(canvas.dc()));
}

TEST(Bitmap, ScalesSubImagesWithoutBleeding) {
  CTgBitmap bitmap;
  // 2 columns times 1.2 are 2.4, which becomes 3 for each sub-image, so the width is 9 with no
  // column that mixes two letters.
  ASSERT_TRUE(bitmap.FromImageScaled(*DecodeImage(test::EncodePng({"aabbcc", "aabbcc"})), 1.2, 2));
  EXPECT_EQ(test::ReadPicture(bitmap), (Picture{"aaabbbccc", "aaabbbccc"}));
}

TEST(Blits, BlendWithStraightAlpha) {
  const uint32_t pixels[] = {0x80FF0000, 0x00FFFFFF};
  const UniqueBitmap bitmap{CreateBitmap(2, 1, 1, 32, pixels)};
  Canvas canvas{Picture{"cc"}};
  TgAlphaBlendBitmap(canvas.dc(), canvas.rect(), bitmap.get(), canvas.rect());
  // Red at alpha 80 adds 80 and leaves 7F of the blue below. The white has alpha 0 and must leave
  // no trace.
  EXPECT_EQ(canvas.GetPixel(0, 0) & 0xFFFFFF, 0x80007Fu);
  EXPECT_EQ(canvas.GetPixel(1, 0) & 0xFFFFFF, 0x0000FFu);
}

}  // namespace
