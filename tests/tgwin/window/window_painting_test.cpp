#include <gtest/gtest.h>

#include "tests/support/registry_value.h"
#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/text_dc_state.h"
#include "tgwin/window/text_drawing.h"

namespace {

using test::MarkupColorOf;
using test::Picture;

TEST(WindowPainting, TheBackgroundIsTheSkinElseTheColour) {
  test::FakeResources resources;
  resources.AddPng(1, {"efgh"});
  test::AddSkins("<png name='strip' src='1' subwidth='1'/><png name='still' src='1'/>");
  test::AddStyles("<class name='lit' crbg='" + MarkupColorOf('a') + "' crbghover='" +
                  MarkupColorOf('b') + "'/><class name='skinned' skin='strip'/>" +
                  "<class name='still' skin='still'/><class name='lost' skin='nowhere'/>");
  const std::string own = " crbg='" + MarkupColorOf('c') + "'";
  const struct {
    std::string attributes;
    DWORD state;
    const char* pixel;
    bool follows_state;
  } cases[] = {
      {"", 0, ".", false},
      {"class='lit'", 0, "a", true},
      {"class='lit'" + own, 0, "c", true},
      {"class='lit'" + own, kTgHovered, "b", true},
      {"class='lost'" + own, 0, "c", false},
      {"class='skinned'" + own, kTgHovered | kTgPushed, "h", true},
      {"class='skinned' correctdrawbg='1'", kTgHovered | kTgPushed, "g", true},
      {"class='skinned' correctdrawbg='1'", kTgDisabled | kTgPushed, "h", true},
  };
  test::ControlHost host{{1, 1}};
  for (const auto& [attributes, state, pixel, follows_state] : cases) {
    host.Build("<text id='1' pos='0,0,1,1' " + attributes + "/>");
    host.Find(1).ModifyState(state, 0);
    EXPECT_EQ(host.Paint().Read(), Picture{pixel}) << attributes;
    EXPECT_EQ(host.Find(1).NeedRedrawOnStateChange(), follows_state) << attributes;
  }
  host.Build("<text id='1' class='still'/>");
  EXPECT_FALSE(host.Find(1).NeedRedrawOnStateChange());
}

TEST(WindowPainting, AGdiplusBackgroundIsTranslucent) {
  test::AddStyles("<class name='veil' bggdiplus='1' alphabg='128' crbg='ff0000'/>");
  test::ControlHost host{{4, 4}};
  host.Build("<text class='veil' pos='1,1,3,3'/>");
  const test::Canvas canvas = host.Paint();
  EXPECT_EQ(test::BoundsOfInk(canvas), (RECT{1, 1, 3, 3}));
  EXPECT_NEAR(canvas.GetPixel(1, 1) >> 16 & 0xFF, 128, 2);
}

TEST(WindowPainting, TextTakesTheLookOfTheStrongestStateAndGivesTheContextBack) {
  test::AddStyles(R"(<class name='full' crtext='010000' crhover='020000' crpush='030000'
      crdisabled='040000' font='0100' hoverfont='0200' pushfont='0300' crbg='050000' skin='s'/>
      <class name='hover' crhover='020000' hoverfont='0200'/>)");
  test::ControlHost host;
  host.Build("<text id='1' class='full'/><text id='2' class='hover' crtext='090000' font='0900'/>");
  const struct {
    int id;
    DWORD state;
    int red;
    int size_step;
  } cases[] = {{1, 0, 1, 1},
               {1, kTgHovered, 2, 2},
               {1, kTgHovered | kTgPushed, 3, 3},
               {1, kTgHovered | kTgPushed | kTgDisabled, 4, 1},
               {2, kTgPushed, 9, 9},
               {2, kTgHovered | kTgPushed, 2, 2}};
  const test::Canvas canvas{1, 1};
  const HDC dc = canvas.dc();
  const auto settings = [dc] {
    return std::tuple{TgSelectedFont(dc), GetTextColor(dc), GetBkMode(dc), GetBkColor(dc)};
  };
  const auto before = settings();
  for (const auto& [id, state, red, size_step] : cases) {
    host.Find(id).ModifyState(state, ~state);
    {
      const TgTextDcState applied{host.Find(id), dc};
      EXPECT_EQ(GetTextColor(dc), RGB(red, 0, 0));
      EXPECT_EQ(TgFontPool::Instance().GetHeightOffset(TgSelectedFont(dc), false), size_step);
      EXPECT_EQ(GetBkMode(dc), id == 1 ? TRANSPARENT : OPAQUE);
    }
    EXPECT_EQ(settings(), before);
  }
}

TEST(WindowPainting, TextLandsWhereTheStyleAlignsIt) {
  const struct {
    std::string style;
    POINT third;  // Of the control, in which the ink's centre lies.
  } cases[] = {
      {"", {0, 2}},
      {"textmode='25'", {1, 1}},
      {"textmode='22' shadow='1'", {2, 0}},
      {"textmode='20' x-margin='70'", {1, 0}},
      {"gdiplus='1'", {0, 0}},
      {"gdiplus='1' textmode='25'", {1, 1}},
      {"gdiplus='1' textmode='25' textmodeex='a' gditxtrndhit='99'", {2, 2}},
  };
  test::ControlHost host{{180, 90}};
  int count = 0;
  for (const auto& [style, third] : cases) {
    const std::string name = std::to_string(++count);
    test::AddStyles("<class name='" + name + "' crtext='ffffff' " + style + "/>");
    host.Build("<text class='" + name + "' pos='0,0,-0,-0'>Text</text>");
    const RECT ink = test::BoundsOfInk(host.Paint());
    ASSERT_FALSE(TgIsEmpty(ink)) << style;
    EXPECT_EQ((ink.left + ink.right) / 2 / 60, third.x) << style;
    EXPECT_EQ((ink.top + ink.bottom) / 2 / 30, third.y) << style;
  }
}

TEST(WindowPainting, TheTextFormatStaysUnlessTheControlFollowsItsStyle) {
  test::AddStyles("<class name='right' textmode='22'/>");
  test::ControlHost host;
  for (const bool follows : {false, true}) {
    host.Build("<text id='1' crtext='ffffff' pos='0,0,-0,-0' forceupdatestyle='" +
               std::to_string(follows) + "'>Text</text>");
    host.Paint();
    host.Find(1).SetAttribute("class", "right", false);
    EXPECT_EQ(test::BoundsOfInk(host.Paint()).left > 100, follows);
  }
}

TEST(WindowPainting, GdiplusTextHasTheControlsAlphaButIsNeverOpaque) {
  test::AddStyles("<class name='plus' gdiplus='1' gditxtrndhit='1' font='1404' crtext='ffffff'/>");
  test::ControlHost host{{40, 40}};
  for (const auto& [attribute, brightest] : {std::pair{"255", 254}, {"100", 100}}) {
    host.Build(std::string{"<text class='plus' pos='0,0,-0,-0' alphatxt='"} + attribute +
               "'>H</text>");
    const test::Canvas canvas = host.Paint();
    int blue = 0;
    for (int i = 0; i < 40 * 40; ++i)
      blue = std::max<int>(blue, canvas.GetPixel(i % 40, i / 40) & 0xFF);
    EXPECT_EQ(blue, brightest);
  }
}

TEST(WindowPainting, YaHeiTextIsLifted) {
  const test::ScopedRegistryValue installed{
      L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"微软雅黑 (TrueType)", L"a.ttf"};
  const test::Canvas canvas{1, 1};
  const ScopedSelect font{canvas.dc(), TgFontPool::Instance().GetFont(0x0200, false)};
  const struct {
    UINT format;
    int bottom;
    bool keep_line_whole;
    RECT expected;
  } cases[] = {
      {DT_TOP, 140, true, {0, 91, 50, 131}},    {DT_VCENTER, 140, true, {0, 100, 50, 140}},
      {DT_BOTTOM, 140, true, {0, 94, 50, 134}}, {DT_BOTTOM, 110, false, {0, 94, 50, 104}},
      {DT_BOTTOM, 110, true, {0, 94, 50, 117}},
  };
  for (const auto& [format, bottom, keep_line_whole, expected] : cases) {
    EXPECT_EQ(TgCorrectForYaHei(canvas.dc(), {0, 100, 50, bottom}, format, false, keep_line_whole),
              expected);
  }
}

}  // namespace
