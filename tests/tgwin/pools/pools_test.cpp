#include <gmock/gmock.h>

#include "tests/support/registry_value.h"
#include "tests/support/stage.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/pools/image_pools.h"

namespace {

using test::Picture;

TEST(ImagePools, RememberAFailedImageButNoOtherMiss) {
  test::SimulateDpi(120);
  test::FakeResources resources;
  TgPngPool& pool = TgPngPool::Instance();
  double rate = 0;
  EXPECT_EQ(pool.GetImage(1)->GetWidth(), 0u);
  EXPECT_EQ(pool.GetDpiImage(1, rate), nullptr);
  EXPECT_EQ(TgBmpPool::Instance().GetBitmap(1), nullptr);

  resources.AddPng(1, {"ab"});
  resources.Add(RT_BITMAP, 1, test::EncodePng({"ab"}));
  test::WriteStageFile(L"ressrc\\chs\\dpiimg\\1.2\\tgwin_tests\\1_1.2.png",
                       test::EncodePng({"abc"}));
  EXPECT_EQ(pool.GetImage(1)->GetWidth(), 0u);
  EXPECT_NE(TgBmpPool::Instance().GetBitmap(1), nullptr);
  const TgSharedImage scaled = pool.GetDpiImage(1, rate);
  ASSERT_NE(scaled, nullptr);
  EXPECT_FLOAT_EQ(rate, 1.2);

  pool.Clear();
  EXPECT_EQ(pool.GetImage(1)->GetWidth(), 2u);
  EXPECT_EQ(scaled->GetWidth(), 3u);
}

TEST(ImagePools, AFileBeatsTheResourceUnlessItIsDamaged) {
  test::FakeResources resources;
  resources.AddPng(1, {"ab"});
  resources.AddPng(2, {"cd"});
  test::WriteStageFile(L"good.png", test::EncodePng({"ef"}));
  test::WriteStageFile(L"bad.png", "no image");
  const auto get = [](UINT id, const wchar_t* file) {
    CTgBitmap bitmap;
    TgSkinPool::Instance().GetBitmap(id, file, bitmap, L"png");
    const Picture picture = test::ReadPicture(bitmap);
    bitmap.Clear();
    return picture;
  };
  EXPECT_EQ(get(1, L"good.png"), Picture{"ef"});
  EXPECT_EQ(get(1, L"bad.png"), Picture{"ef"});
  EXPECT_EQ(get(2, L"bad.png"), Picture{"cd"});
  EXPECT_EQ(get(3, L"bad.png"), Picture{});
}

TEST(FontPool, MakesOneFontForEachKeyAndScaling) {
  test::SimulateDpi(144);
  const test::ScopedRegistryValue installed{
      L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"微软雅黑 (TrueType)", L"a.ttf"};
  TgFontPool& pool = TgFontPool::Instance();
  const auto describe = [&](uint16_t key, bool scaled) {
    LOGFONTW font{};
    GetObjectW(pool.GetFont(key, scaled), sizeof(font), &font);
    EXPECT_STREQ(font.lfFaceName, L"微软雅黑");
    EXPECT_EQ(font.lfQuality, CLEARTYPE_QUALITY);
    return std::vector<int>{font.lfHeight, font.lfWeight, font.lfUnderline, font.lfItalic};
  };
  EXPECT_THAT(describe(0x0004, false), testing::ElementsAre(-12, 700, 0, 0));
  EXPECT_THAT(describe(0x0004, true), testing::ElementsAre(-18, 700, 0, 0));
  EXPECT_THAT(describe(0xFE01, false), testing::ElementsAre(-10, 400, 0, 1));
  EXPECT_THAT(describe(0x0102, true), testing::ElementsAre(-19, 400, 1, 0));
  EXPECT_EQ(pool.GetFont(0x0200, false), pool.GetFont(0x0200, false));
  EXPECT_EQ(pool.GetHeightOffset(pool.GetFont(0x0200, false), false), 2);
  EXPECT_EQ(pool.GetHeightOffset(pool.GetFont(0x0200, true), true), 3);
}

TEST(FontPool, LiftsCenteredYaHeiTextAndGivesItAWholeLine) {
  const test::ScopedRegistryValue installed{
      L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"微软雅黑 (TrueType)", L"a.ttf"};
  TgFontPool& pool = TgFontPool::Instance();
  const test::Canvas drawn{40, 40};
  const test::Canvas expected{40, 40};
  const ScopedSelect drawn_font{drawn.dc(), pool.GetFont(0x0200, false)};
  const ScopedSelect expected_font{expected.dc(), pool.GetFont(0x0200, false)};
  pool.DrawCenteredText(drawn.dc(), L"Ag", 2, {0, 20, 40, 22});
  RECT line{0, 11, 40, 33};
  DrawTextW(expected.dc(), L"Ag", 2, &line, DT_SINGLELINE | DT_CENTER);
  EXPECT_EQ(drawn.Read(), expected.Read());
  EXPECT_NE(drawn.Read(), test::Canvas(40, 40).Read());
}

}  // namespace
