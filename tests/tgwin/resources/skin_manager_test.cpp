#include "sdk/skin_manager.h"

#include <gmock/gmock.h>

#include "common/win/handles.h"
#include "common/win/streams.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tests/tgwin/support/pictures.h"
#include "tgwin/graphics/blits.h"
#include "tgwin/resources/res_manager.h"
#include "tgwin/resources/skin_manager.h"
#include "tgwin/setup.h"

namespace {

TEST(SkinManager, OperationsAreInTheirSlots) {
  test::WriteStageFile(L"data\\theme\\key\\7.xml", "for a module");
  test::WriteStageFile(L"data\\theme\\7.xml", "by number");
  test::WriteStageFile(L"data\\theme\\theme.ini", "[theme]\nlevel=2\n");
  const UniqueModule library{LoadLibraryW(L"yskinmgr.dll")};
  const auto entry = GetExport<SkinManagerEntry>(library.get(), "DllGetClassObject");
  ASSERT_NE(entry, nullptr);
  const auto id = [](const wchar_t* text) {
    IID parsed{};
    IIDFromString(text, &parsed);
    return parsed;
  };
  const CLSID class_id = id(L"{00000000-0000-0000-C000-000000000046}");
  void *modules, *numbered, *theme;
  ASSERT_EQ(entry(class_id, id(L"{E8A2EC03-39A6-4481-A3F5-2A0F7EFB9037}"), &modules), S_OK);
  ASSERT_EQ(entry(class_id, id(L"{38F52A6D-5429-414D-93F6-D7D0C21676AC}"), &numbered), S_OK);
  const IID theme_id = id(L"{7E408C5B-7AD3-471E-9E96-80CA6F6783B8}");
  ASSERT_EQ(test::CallStdcallSlot<HRESULT>(modules, 0, &theme_id, &theme), S_OK);

  ComPtr<IStream> stream;
  ASSERT_EQ(test::CallStdcallSlot<HRESULT>(modules, 6, L"key", L"xml", 7u, stream.put()), S_OK);
  EXPECT_EQ(ReadStream(*stream), "for a module");
  ASSERT_EQ(test::CallStdcallSlot<HRESULT>(numbered, 5, L"xml", 7u, stream.put()), S_OK);
  EXPECT_EQ(ReadStream(*stream), "by number");
  SkinThemeInfo info;
  EXPECT_EQ(test::CallStdcallSlot<HRESULT>(theme, 9, &info), S_OK);
  EXPECT_EQ(info.color_level, 2);
}

// The bridge goes at unload, under the loader lock, where no library may be freed.
TEST(SkinManager, KeepsItsLibraryLoadedWhenItGoes) {
  ASSERT_EQ(GetModuleHandleW(kSkinManagerFileName), nullptr);
  {
    ZelSkinManager manager;
    ASSERT_TRUE(manager.Load());
  }
  EXPECT_NE(GetModuleHandleW(kSkinManagerFileName), nullptr);
}

TEST(ResManager, AsksItsSourcesInOrder) {
  TgSetupResources();
  const auto load = [](UINT id, bool allow_provider) {
    std::string bytes;
    TgResManager::Instance().LoadData(id, kTgXmlType, bytes, allow_provider);
    return bytes;
  };
  EXPECT_THAT(load(61015, true), testing::HasSubstr("net_header"));
  EXPECT_EQ(load(0x10000 + 61015, true), "");
  EXPECT_THAT(load(60001, true), testing::HasSubstr("cmn_text"));
  test::WriteStageFile(L"data\\theme\\60001.xml", "by number");
  test::WriteStageFile(L"data\\theme\\YNetOptimizeTab\\60001.xml", "");
  EXPECT_EQ(load(60001, true), "by number");
  test::WriteStageFile(L"data\\theme\\YNetOptimizeTab\\60001.xml", "for the module");
  EXPECT_EQ(load(60001, true), "for the module");
  EXPECT_THAT(load(60001, false), testing::HasSubstr("cmn_text"));

  std::vector<std::string> texts;
  EXPECT_FALSE(TgResManager::Instance().LoadXmlAll(5, texts));
  EXPECT_TRUE(TgResManager::Instance().LoadXmlAll(60001, texts));
  EXPECT_THAT(texts, testing::ElementsAre("for the module", testing::HasSubstr("cmn_text"),
                                          testing::HasSubstr("linkimage")));
}

TEST(ResManager, PrefersTheCommonBitmapUnlessItIsDamaged) {
  TgSetupResources();
  UniqueBitmap bitmap;
  EXPECT_FALSE(TgResManager::Instance().LoadBitmap(9, bitmap));
  test::WriteStageFile(L"data\\theme\\YNetOptimizeTab\\9.bmp", test::EncodePng({"ab"}));
  test::WriteStageFile(L"data\\theme\\common\\9.bmp", test::EncodePng({"abc"}));
  ASSERT_TRUE(TgResManager::Instance().LoadBitmap(9, bitmap));
  EXPECT_EQ(TgBitmapSize(bitmap.get()).cx, 3);
  test::WriteStageFile(L"data\\theme\\common\\9.bmp", "no image");
  ASSERT_TRUE(TgResManager::Instance().LoadBitmap(9, bitmap));
  EXPECT_EQ(TgBitmapSize(bitmap.get()).cx, 2);
}

TEST(ResManager, FallsBackOnTheResourceModulesBitmap) {
  constexpr UINT kToolbarStrip = 120;  // A bitmap that the common controls have.
  constexpr UINT kBeyondResourceIds = 0x10000;
  test::FakeResources provider;
  provider.Add(RT_BITMAP, kToolbarStrip, "no image");
  TgResManager& resources = TgResManager::Instance();
  UniqueBitmap bitmap;
  EXPECT_FALSE(resources.LoadBitmap(kToolbarStrip, bitmap));
  resources.LoadResourceModule(L"comctl32.dll");
  EXPECT_TRUE(resources.LoadBitmap(kToolbarStrip, bitmap));
  EXPECT_FALSE(resources.LoadBitmap(kBeyondResourceIds + kToolbarStrip, bitmap));
}

}  // namespace
