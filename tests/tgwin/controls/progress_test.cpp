/*
 * Checks the progress bar by measuring the bounds of its colours after a paint. The first test
 * covers the bar's geometry for ranges, offsets and skins, the next two cover the percent label,
 * and the last follows the marquee through one full round. Bar and label get different colours, so
 * they can be measured apart.
 */
#include <gtest/gtest.h>

#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"

namespace {

// A COLORREF keeps red in its low byte, so this is red 0x42, green 0x61 and blue 0x90, the bar's
// colour when it has no skin.
constexpr COLORREF kBarColor = 0x906142;

TEST(Progress, TheBarCoversTheValuesShareOfTheRange) {
  test::FakeResources resources;
  resources.AddPng(1, test::Picture(4, std::string(104, 'a')));
  resources.AddPng(2, test::Picture(14, std::string(104, 'b')));
  test::AddSkins("<png name='bar' src='1'/><png name='track' src='2'/>");
  // The control is 104 wide with a border of 2, so one percent is one pixel: 50 of 200 ends at 2 +
  // 25 = 27. A value above the range fills it, a min above the max is swapped, and an empty range
  // draws no bar. posimg_left and skinposx move the left edge but not the end. A skin 4 high is
  // centred in the control, (20 - 4) / 2 = 8, or in a background skin of 14, at 5.
  const struct {
    std::string element;
    RECT bar;
  } cases[] = {
      {"progress max='200' value='50'", {2, 2, 27, 18}},
      {"progress max='100' value='29'", {2, 2, 31, 18}},
      {"progress max='200' value='300'", {2, 2, 102, 18}},
      {"progress min='100' max='0' value='30'", {2, 2, 32, 18}},
      {"progress min='10' max='10' value='10'", {}},
      {"progress max='-2' value='2147483647'", {2, 2, 52, 18}},
      {"progressex max='2' value='1' posimg_left='12'", {12, 2, 52, 18}},
      {"progress max='2' value='1' posskin='bar' skinposx='22'", {22, 8, 52, 12}},
      {"progress max='2' value='1' posskin='bar' skinposx='99'", {}},
      {"progress max='2' value='1' posskin='bar' bgskin='track'", {2, 5, 52, 9}},
  };
  test::ControlHost host;
  for (const auto& [element, bar] : cases) {
    host.Build("<" + element + " pos='0,0,104,20'/>");
    const bool skinned = element.find("posskin") != element.npos;
    EXPECT_EQ(test::BoundsOfColor(host.Paint(), skinned ? test::ColorOf('a') : kBarColor), bar)
        << element;
  }
}

TEST(Progress, TheLabelChangesColourOverTheBar) {
  test::AddStyles("<class name='label' font='1004' crtext='ff0000'/>");
  test::ControlHost host;
  const auto paint = [&host](const std::string& element) {
    host.Build("<" + element + " class='label' pos='0,0,200,40' max='2' value='1' crbg='00ff00'/>");
    return host.Paint();
  };
  const test::Canvas canvas = paint("progress showpercent='1'");
  const RECT beside_bar = test::BoundsOfColor(canvas, RGB(255, 0, 0));
  EXPECT_GE(beside_bar.left, 100);
  EXPECT_FALSE(TgIsEmpty(beside_bar));

  // The corners show the background colour too.
  int over_bar = 0;
  // Half of the 196 pixels inside the border ends the bar at 100, so green between 50 and 99 comes
  // from the label over it.
  for (int x = 50; x < 100; ++x) over_bar += (canvas.GetPixel(x, 20) & 0xFFFFFF) == 0x00FF00;
  EXPECT_GT(over_bar, 0);

  const test::Canvas longer = paint("progressex showpercent='1' extendtext=' done'");
  EXPECT_GT(test::BoundsOfColor(longer, RGB(255, 0, 0)).right, beside_bar.right);
  EXPECT_EQ(test::BoundsOfColor(paint("progress"), RGB(255, 0, 0)), RECT{});
}

TEST(Progress, TheLabelIsTheWholePercentThatIsReached) {
  test::ControlHost host;
  const auto paint = [&host](const std::string& range) {
    // The bar has no room, so only the label shows.
    host.Build("<progressex pos='0,0,60,20' posimg_left='30' showpercent='1' " + range + "/>");
    return host.Paint().Read();
  };
  // 29.9 percent reads as 29 and 28.9 does not, so the fraction is cut off and not rounded.
  EXPECT_EQ(paint("max='100' value='29'"), paint("max='1000' value='299'"));
  EXPECT_NE(paint("max='100' value='29'"), paint("max='1000' value='289'"));
}

TEST(Progress, TheMarqueeGrowsSlidesShrinksAndStartsAgain) {
  test::ControlHost host;
  host.Build("<progress progressbar='1' pos='10,0,w67,h20'/>");
  // A paint also advances the marquee by 10, so one extra Paint call would shift the sequence. The
  // block grows to 40, slides, is cut at the right edge of 77, leaves one empty frame and begins
  // again.
  const std::pair<int, int> blocks[] = {{12, 22}, {12, 32}, {12, 42}, {12, 52}, {22, 62}, {32, 72},
                                        {42, 77}, {52, 77}, {62, 77}, {72, 77}, {0, 0},   {12, 22}};
  for (const auto& block : blocks) {
    const RECT drawn = test::BoundsOfColor(host.Paint(), kBarColor);
    EXPECT_EQ((std::pair<int, int>{drawn.left, drawn.right}), block);
  }
}

}  // namespace
