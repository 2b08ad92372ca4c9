/*
 * Builds extended controls from markup in a 100 by 60 host, paints them and checks the pixels.
 * Draw loads elements and paints them once, while ColorAt and RedAt paint again at each call and
 * so show states and attributes changed since then. Pictures hold one letter for a pixel or a
 * block of pixels, with a dot where nothing is drawn. Where a colour is translucent, the expected
 * red is worked out over black with a tolerance of 2 for rounding.
 */
#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tgwin/extended/control_creator.h"

namespace {

using test::BoundsOfInk;
using test::Picture;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

class ExtendedDrawing : public testing::Test {
 protected:
  test::Canvas Draw(const std::string& elements) {
    host_.Build(elements);
    return host_.Paint();
  }

  // 0xRRGGBB over black.
  uint32_t ColorAt(int x, int y) { return host_.Paint().GetPixel(x, y) & 0xFFFFFF; }
  int RedAt(int x, int y) { return static_cast<int>(ColorAt(x, y) >> 16); }

  // The top-left corner of what is drawn.
  static Picture Corner(const test::Canvas& canvas, size_t width, size_t height) {
    Picture picture = canvas.Read();
    // Crops to the wanted rows and columns. The canvas must be at least that large, or resize pads
    // the picture with null characters.
    picture.resize(height);
    for (std::string& row : picture) row.resize(width);
    return picture;
  }

  test::FakeResources resources_;
  // Declared before the host, which takes its address, and so destroyed after it.
  CTgControlCreator creator_;
  test::ControlHost host_{{100, 60}, &creator_};
};

TEST_F(ExtendedDrawing, ARoundRectLeavesItsCornersBare) {
  test::AddStyles("<class name='half' alphabg='128' crbg='0000FF'/>");
  Draw("<rundrect pos='10,10,70,50' rndwidht='20' rndheight='8' crbg='FF0000'/>");
  // The rounding is wider than it is high. 13,11 lies 3 in and 1 down and stays bare, while 11,19
  // lies just 1 in but 9 down, past the 8 rows that rndheight can round off.
  for (const auto [x, y] : {POINT{13, 11}, {66, 11}, {13, 48}, {66, 48}}) {
    EXPECT_EQ(ColorAt(x, y), 0) << x << ',' << y;
  }
  for (const auto [x, y] : {POINT{11, 19}, {40, 11}, {67, 40}, {40, 47}}) {
    EXPECT_EQ(ColorAt(x, y), kRed) << x << ',' << y;
  }

  // White, whatever the style's colour.
  EXPECT_EQ(BoundsOfInk(Draw("<rundrect pos='10,10,70,50' class='half'/>")),
            (RECT{10, 10, 70, 50}));
  // The style's blue would leave red at 0, while white at alpha 128 over black gives about 128.
  EXPECT_NEAR(RedAt(40, 30), 128, 2);
}

TEST_F(ExtendedDrawing, ARoundRectPathIsFilledOnRequestAndScales) {
  test::SimulateDpi(144);
  test::AddStyles("<class name='lit' crbg='00FF00' crbghover='0000FF'/>");
  // 144 DPI is a scale of 1.5, so the line of 4 becomes 6. Centred on the edge at 10 it covers
  // columns 7 to 12: column 12 is red and column 14 is bare. A line of 4 would end before column
  // 12.
  Draw("<rundrectpath id='1' pos='10,10,70,50' class='lit' crline='FF0000' linesize='4'/>");
  EXPECT_EQ(ColorAt(10, 10), kRed);
  EXPECT_EQ(ColorAt(12, 30), kRed);  // The line is scaled although the place is not.
  EXPECT_EQ(ColorAt(14, 30), 0);
  // Up to here the inside was bare although the style has a green crbg. bdrawbg turns the fill on,
  // and the hovered state then picks crbghover, hence blue.
  host_.Find(1).SetAttribute("bdrawbg", "1", false);
  host_.Find(1).ModifyState(kTgHovered, 0);
  EXPECT_EQ(ColorAt(14, 30), kBlue);

  // With the flag set, places are scaled as well: 8,8,48,36 becomes 12,12,72,54, so column 14 lies
  // within the line around the left edge at 12.
  host_.root().set_dpi_flag(true);
  Draw(R"(<rundrectpath pos='8,8,48,36' crline='FF0000' crlinealpha='128' linesize='4'
      rndwidht='12' rndheight='12' bdrawbg='1'/>)");
  EXPECT_NEAR(RedAt(14, 32), 128, 2);
  // A square corner would have the line run over this pixel; the rounded one cuts it off.
  EXPECT_EQ(ColorAt(14, 14), 0);
  // bdrawbg without a crbg leaves the inside black.
  EXPECT_EQ(ColorAt(40, 30), 0);
}

TEST_F(ExtendedDrawing, EachExpandingImageHasItsOwnMargins) {
  resources_.AddPng(1, {"abc", "def", "ghi"});
  test::AddSkins("<png name='grid' src='1'/>");
  const test::Canvas canvas = Draw(R"(
      <expendimg skin='grid' pos='0,0,w5,h4' margin_left='1' margin_right='1' margin_top='1'
          margin_bottom='1'/>
      <expendimg skin='grid' pos='6,0,w4,h4' margin_left='2' margin_bottom='2'/>
      <expendimg skin='missing' pos='0,0,9,9'/>)");
  // Margins keep their pixels and the rest is stretched. The second image keeps 2 columns on the
  // left and 2 rows at the bottom, so its one free column and one free row are doubled: abc
  // becomes abcc on two rows, then deff and ghii follow. The missing skin draws nothing over them.
  EXPECT_EQ(Corner(canvas, 10, 4),
            (Picture{"abbbc.abcc", "deeef.abcc", "deeef.deff", "ghhhi.ghii"}));
}

TEST_F(ExtendedDrawing, TheSecondAlphaImageIsCutOrStretched) {
  // Letters become blocks of 10 by 10, so the image is 40 by 20 and a subwidth of 20 cuts it into
  // ab over ef and cd over gh.
  resources_.AddPng(1, test::Enlarge({"abcd", "efgh"}, 10));
  test::AddSkins("<png name='strip' src='1' subwidth='20'/>");
  // topdraw skips rows at the top of the sub-image. With 10, just gh is left and moves up to the
  // top; with stretch, the 20 by 10 pixels of ef fill 40 by 20. 99 is past the 20 rows, so nothing
  // is drawn. Without stretch a smaller place cuts the image and a larger one stays bare around
  // it.
  const struct {
    std::string attributes;
    Picture picture;
  } cases[] = {
      {"pos='0,0'", {"ab..", "ef..", "...."}},
      {"pos='0,0,10,30' sub='1'", {"c...", "g...", "...."}},
      {"pos='0,0,40,30' sub='1' topdraw='10'", {"gh..", "....", "...."}},
      {"pos='0,0,40,20' topdraw='10' stretch='1'", {"eeff", "eeff", "...."}},
      {"pos='0,0,40,20' topdraw='99' stretch='1'", {"....", "....", "...."}},
      {"pos='0,0' alpha='0'", {"....", "....", "...."}},
  };
  test::ControlHost host{{40, 30}, &creator_};
  for (const auto& [attributes, picture] : cases) {
    host.Build("<imgex2 skin='strip' " + attributes + "/>");
    EXPECT_EQ(host.Paint().Read(10), picture) << attributes;
  }
}

TEST_F(ExtendedDrawing, TheSkinnedDialogButtonShowsItsStateAndNoBorder) {
  resources_.AddPng(1, {"nhpd"});
  test::AddSkins("<png name='states' src='1' subwidth='1'/>");
  test::AddStyles("<class name='skinned' skin='states'/><class name='lost' skin='missing'/>");
  Draw(R"(<dlgbtnEx2 id='1' class='skinned' pos='0,0,1,1'/>
      <dlgbtnEx2 class='lost' crbg='FF0000' border='1' pos='10,0,20,10'/>
      <dlgbtnEx2 crbg='0000FF' pos='20,0,30,10'/>)");
  std::string frames;
  for (const DWORD state : {kTgChecked, kTgHovered, kTgPushed, kTgDisabled}) {
    // Checked alone shows the first frame. Hovered, pushed and disabled are then added in turn,
    // and the newly added state wins over those before it.
    host_.Find(1).ModifyState(state, 0);
    frames += host_.Paint().Read()[0][0];
  }
  EXPECT_EQ(frames, "nhpd");
  // A skin that is named but cannot be found still keeps the background from being painted, so the
  // red does not show. The button without a skin does paint its crbg.
  EXPECT_EQ(ColorAt(15, 5), 0);
  EXPECT_EQ(ColorAt(25, 5), kBlue);
}

TEST_F(ExtendedDrawing, TheExtendedRuleIsTranslucentAndDashed) {
  test::AddStyles("<class name='half' alphabg='128' crbg='FF0000'/>");
  const RECT ink =
      BoundsOfInk(Draw("<hrex class='half' pos='10,20,90,20' size='4' style='dash'/>"));
  // The place has no height, so the 4 rows come from size alone.
  EXPECT_EQ(TgHeight(ink), 4);
  // A dash is 3 line widths long and the gap 1. With a size of 4 from column 10, ink covers 10 to
  // 21, the gap 22 to 25, and the next dash starts at 26.
  EXPECT_NEAR(RedAt(15, 20), 128, 2);
  EXPECT_EQ(RedAt(24, 20), 0);
  EXPECT_NEAR(RedAt(30, 20), 128, 2);
}

TEST_F(ExtendedDrawing, ALineViewFillsItsRectangleInTheColourOfItsState) {
  const std::string red = "<lineviewex id='1' linecolor='FF0000' ";
  // The line is as thick as the rectangle is high and stops one pixel before its far edge: 51
  // gives ink up to 50. The odd cap and dash numbers do not change that extent.
  EXPECT_EQ(BoundsOfInk(Draw(red + "pos='10,10,51,16' startcap='77' dashstyle='-3'/>")),
            (RECT{10, 10, 50, 16}));
  // Cap 1 is the square cap of GDI+, which adds half the thickness: 3 of 6 beyond the end at 50
  // makes 53.
  EXPECT_EQ(BoundsOfInk(Draw(red + "pos='10,10,16,51' vertical='1' endcap='1'/>")),
            (RECT{10, 10, 16, 53}));
  EXPECT_EQ(BoundsOfInk(Draw(red + "pos='10,10,50,10'/>")), RECT{});

  Draw(red + "pos='0,0,50,10' hover_linecolor='FFFF0000'/>");
  CTgWindow& line = host_.Find(1);
  // A colour of six digits is opaque, so FF0000 equals FFFF0000 and hovering changes nothing. Once
  // the alpha differs, a state change needs a redraw.
  EXPECT_FALSE(line.NeedRedrawOnStateChange());
  line.SetAttribute("hover_linecolor", "80FF0000", false);
  EXPECT_TRUE(line.NeedRedrawOnStateChange());
  EXPECT_EQ(ColorAt(20, 5), kRed);
  line.ModifyState(kTgHovered | kTgPushed, 0);
  // No push colour is set yet, so the pushed line takes the hover colour: alpha 0x80 of red over
  // black is about 128.
  EXPECT_NEAR(RedAt(20, 5), 128, 2);
  // Missing digits count as zeros on the left, so FF is an opaque blue. Once set, the push colour
  // wins over the hover colour.
  line.SetAttribute("push_linecolor", "FF", false);
  EXPECT_EQ(ColorAt(20, 5), kBlue);
}

TEST_F(ExtendedDrawing, AShadowTextGlowsOnlyWhileHovered) {
  // The hidden text has the same words and is there to be measured; it leaves no ink that could
  // disturb the checks below.
  Draw(R"(<shadowtext id='1' pos='10,10' crtext='FF0000'>Glow</shadowtext>
      <text id='2' show='0'>Glow</text><shadowtext id='3' pos='0,0,30,20'/>)");
  CTgWindow& text = host_.Find(1);
  const SIZE plain = TgSizeOf(host_.Find(2).GetRect());
  // A shadow text that sizes itself needs 4 more each way than the plain text, while a place given
  // in full, as for id 3, is kept.
  EXPECT_EQ(TgSizeOf(text.GetRect()), (SIZE{plain.cx + 4, plain.cy + 4}));
  EXPECT_EQ(host_.Find(3).GetRect(), (RECT{0, 0, 30, 20}));

  // The text has no blue in it, and the glow has.
  const auto glows = [this] {
    const test::Canvas canvas = host_.Paint();
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (canvas.GetPixel(x, y) & kBlue) return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(glows());
  text.ModifyState(kTgHovered, 0);
  EXPECT_TRUE(glows());
  EXPECT_TRUE(text.NeedRedrawOnStateChange());
  text.SetAttribute("hovershadow", "0", false);
  EXPECT_FALSE(glows());
  EXPECT_FALSE(text.NeedRedrawOnStateChange());
  // Without the glow the text itself must still be drawn, or the check for blue would pass on an
  // empty canvas.
  EXPECT_FALSE(TgIsEmpty(BoundsOfInk(host_.Paint())));
}

TEST_F(ExtendedDrawing, AGlowingLineIsNotBroken) {
  Draw("<shadowtext id='1' pos='0,0,30,60' crtext='FF0000'>one two three</shadowtext>");
  host_.Find(1).ModifyState(kTgHovered, 0);
  // A width of 30 would break the words into lines, and a height of 60 leaves room for them. Ink
  // that ends above row 30 shows that the hovered text stays on one line.
  EXPECT_LT(BoundsOfInk(host_.Paint()).bottom, 30);
}

}  // namespace
