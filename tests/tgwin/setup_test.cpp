/*
 * Loads resources, skins and styles in the panel's order and checks which source wins, how a new
 * theme takes effect, what happens without the skin manager and whether repeated loading leaks.
 * Theme files are written to a stage directory before the setup that should read them.
 */
#include "tgwin/setup.h"

#include <system_error>

#include <gmock/gmock.h>

#include "tests/support/registry_value.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/tgwin/support/pictures.h"
#include "tgwin/resources/skin_manager.h"
#include "tgwin/skins/skin_table.h"
#include "tgwin/styles/strings.h"
#include "tgwin/styles/style.h"

namespace {

// A failed assertion leaves just this function; the calling test goes on.
void SetUpAsThePanelDoes() {
  ASSERT_TRUE(TgSetupResources());
  ASSERT_TRUE(TgSkinTable::LoadSkins61015());
  ASSERT_TRUE(TgStyle::LoadStyles61016());
}

TEST(Setup, LaysTheThemeOverTheCommonSkinsAndOwnSkinsOverBoth) {
  // The first definition of cmn_title wins, the unnamed and the unknown element are dropped, and
  // net_header must lose to the panel's own skin.
  test::WriteStageFile(L"data\\theme\\YNetOptimizeTab\\60000.xml",
                       "<skins><button name='cmn_title'/><jpg name='cmn_title'/><png src='1'/>"
                       "<video name='odd'/><button name='net_header'/></skins>");
  // Cut off in the middle of a tag: setup must still succeed and the panel's own net_header still
  // be found.
  test::WriteStageFile(L"data\\theme\\YNetOptimizeTab\\61015.xml", "<skins><png name=");
  SetUpAsThePanelDoes();
  EXPECT_STREQ(TgSkinTable::Find("cmn_title")->GetClassName(), "button");
  EXPECT_STREQ(TgSkinTable::Find("net_header")->GetClassName(), "gradation");
  EXPECT_EQ(TgSkinTable::Find("dlg_shadow")->GetSize().cx, 20);
  EXPECT_EQ(TgSkinTable::Find("odd"), nullptr);
  EXPECT_EQ(TgSkinTable::Find(""), nullptr);
  EXPECT_EQ(TgStyle::Find("linkimage").cursor, IDC_HAND);
  EXPECT_EQ(TgString::Get(1), L"确定");
}

TEST(Setup, FollowsAChangeOfTheme) {
  SetUpAsThePanelDoes();
  EXPECT_EQ(TgSkinTable::Find("dlg_shadow")->GetSize().cx, 20);
  // The replacement is 3 pixels wide, so the size tells which picture was loaded.
  test::WriteStageFile(L"data\\theme\\1001.png", test::EncodePng({"abc"}));
  test::WriteStageFile(L"data\\theme\\theme.ini", "[theme]\nlevel=2\n");
  SetUpAsThePanelDoes();
  EXPECT_EQ(TgSkinTable::Find("dlg_shadow")->GetSize().cx, 3);
  EXPECT_EQ(TgStyle::Find("cmn_text").colors.text, 0xF0F0F0u);

  // A negative level reads as 1, and the change is seen without another setup.
  test::WriteStageFile(L"data\\theme\\theme.ini", "[theme]\nlevel=-2\n");
  EXPECT_EQ(ZelSkinManager::Instance().GetColorLevel(), 1);
}

TEST(Setup, ThrowsUntilTheSkinManagerIsFound) {
  // Moves the library out of reach. The failed attempt must not spoil the later one, which finds
  // it through the registry value.
  test::MoveStageFile(L"yskinmgr.dll", L"work\\yskinmgr.dll");
  try {
    TgSetupResources();
    FAIL() << "set up without a skin manager";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ERROR_MOD_NOT_FOUND);
  }
  const test::ScopedRegistryValue work_path{L"SOFTWARE\\Corvane\\Antivirus", L"WorkPath",
                                            test::StagePath(L"work")};
  EXPECT_TRUE(TgSetupResources());
  EXPECT_NE(TgSkinTable::Find("dlg_shadow"), nullptr);
}

TEST(Setup, RepeatedWithPaintingLeaksNothing) {
  test::Canvas canvas{40, 30};
  const auto run = [&](int rounds) {
    for (int round = 0; round < rounds; ++round) {
      SetUpAsThePanelDoes();
      for (const char* name : {"cmn_button", "cmn_title", "net_button"}) {
        CTgSkinBase* skin = TgSkinTable::Find(name);
        skin->Draw(canvas.dc(), canvas.rect(), 1);
        skin->DrawGray(canvas.dc(), canvas.rect(), {0, 0, 8, 8});
        skin->DrawAlpha(canvas.dc(), canvas.rect(), {0, 0, 8, 8}, 100);
        skin->DrawMirrored(canvas.dc(), canvas.rect());
      }
    }
  };
  // Five rounds fill the caches before the counts are taken. The heap alone gets some slack, about
  // 160 bytes for each of the 100 rounds, far too little to hide a lost picture.
  run(5);
  const int gdi_objects = test::CountGdiObjects();
  const int handles = test::CountKernelHandles();
  const size_t heap = test::CountHeapBytes();
  run(100);
  EXPECT_EQ(test::CountGdiObjects(), gdi_objects);
  EXPECT_EQ(test::CountKernelHandles(), handles);
  EXPECT_LT(test::CountHeapBytes(), heap + 16 * 1024);
}

}  // namespace
