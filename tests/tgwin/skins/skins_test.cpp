/*
 * Draws skins defined by markup and compares the pixels with small pictures written as text, one
 * symbol for each colour. The functions at the top wrap the drawing calls as operations of one
 * shape, so tables can pair a definition with an operation and the expected picture. Check defines
 * the skin, draws into a rectangle as large as the expected picture and reads that part back. The
 * fixture offers the same four pictures as PNG and as bitmap resources, under the ids 1 to 4.
 */
#include <gmock/gmock.h>

#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tgwin/core/state.h"
#include "tgwin/skins/skin_table.h"

namespace {

using test::Canvas;
using test::Picture;
using Operation = std::function<void(CTgSkinBase&, HDC, const RECT&)>;

// This and the functions after it capture by value, since the operation outlives the call that
// made it.
Operation Draw(int state = 0) {
  return [=](CTgSkinBase& skin, HDC dc, const RECT& rect) { skin.Draw(dc, rect, state); };
}
Operation Sized(int index, bool fit) {
  return [=](CTgSkinBase& skin, HDC dc, const RECT& rect) { skin.DrawSized(dc, rect, index, fit); };
}
Operation Stretched(int state = 0, bool dpi = false, BYTE alpha = kTgOpaque) {
  return [=](auto& skin, HDC dc, auto& rect) { skin.DrawStretched(dc, rect, state, dpi, alpha); };
}
Operation Blend(int index, TgMargins margins) {
  return [=](auto& skin, HDC dc, auto& rect) {
    skin.DrawNineGridBlend(dc, index, rect, margins, 255);
  };
}
Operation Part(RECT source) {
  return [=](auto& skin, HDC dc, auto& rect) { skin.DrawPart(dc, rect, source); };
}
Operation Gray(RECT source) {
  return [=](auto& skin, HDC dc, auto& rect) { skin.DrawGray(dc, rect, source); };
}
Operation Alpha(RECT source, BYTE alpha) {
  return [=](auto& skin, HDC dc, auto& rect) { skin.DrawAlpha(dc, rect, source, alpha); };
}
// A member function fits the same type: the skin becomes the object it is called on.
const Operation kTiled = &CTgSkinBase::DrawTiled;
const Operation kMirrored = &CTgSkinBase::DrawMirrored;

const std::string kMargins = " margin_left='1' margin_top='1' margin_right='1' margin_bottom='1'";

class Skins : public testing::Test {
 protected:
  struct Case {
    std::string skin;  // The tag and the attributes.
    Operation operation;
    Picture expected;
  };

  Skins() {
    const Picture pictures[] = {
        {"abc", "def", "ghi"}, {"abcdefgh", "ijklmnop"}, {"a*"}, {"abcdefghijkl"}};
    UINT id = 0;
    for (const Picture& picture : pictures) {
      resources_.AddPng(++id, picture);
      resources_.Add(RT_BITMAP, id, test::EncodePng(picture));
    }
  }

  // Every definition uses the same name, so finish with one skin before defining the next.
  static CTgSkinBase& Define(const std::string& skin) {
    test::AddSkins("<" + skin + " name='skin'/>");
    return *TgSkinTable::Find("skin");
  }

  // Draws twice, away from the origin. A symbol stands for a square of side `step`.
  static void Check(std::initializer_list<Case> cases, int step = 1) {
    for (const auto& [definition, operation, expected] : cases) {
      CTgSkinBase& skin = Define(definition);
      // Away from the origin, so a skin that ignores the rectangle's left or top fails. The
      // expected picture's size decides how far the skin must stretch.
      const RECT rect = TgRectAt(3, 2, expected[0].size() * step, expected.size() * step);
      // The second round shows that anything kept from the first drawing does not alter the
      // result.
      for (int round = 0; round < 2; ++round) {
        const Canvas screen{rect.right, rect.bottom};
        operation(skin, screen.dc(), rect);
        Canvas drawn{TgWidth(rect), TgHeight(rect)};
        drawn.BlitFromDC(drawn.width(), drawn.height(), screen.dc(), rect.left, rect.top);
        EXPECT_EQ(drawn.Read(step), expected) << definition;
      }
    }
  }

  static uint32_t PixelDrawn(CTgSkinBase& skin, const Operation& operation) {
    const Canvas canvas{1, 1};
    operation(skin, canvas.dc(), canvas.rect());
    return canvas.GetPixel(0, 0);
  }

  test::FakeResources resources_;
};

TEST_F(Skins, DrawBitmaps) {
  // The first column and row of the picture are the frame's borders; the sides are stretched and
  // the centre stays empty unless crbg fills it.
  const std::string frame = "imgframe src='1' left='1' top='1'";
  // Picture 2 has four cells of 2, so state 1 shows cd and state 4, past the end, draws nothing.
  // Mask mode leaves out the magenta symbol. For the horizontal strip, hovered picks the second
  // cell, def, and disabled outweighs pushed and picks the fourth, jkl.
  Check({
      {"imglst src='2' subwidth='2'", Draw(1), {"cd.", "kl.", "..."}},
      {"imglst src='2' subwidth='2'", Draw(4), {".."}},
      {"imglst src='1'", Draw(-1), {"abc", "def"}},
      {"imglst src='1'", Draw(0), {"..."}},
      {"imglst src='3'", Draw(-1), {"a*"}},
      {"imglst src='3' mode='mask'", Draw(-1), {"a."}},
      {"imglst src='3' mode='mask' stretch-x='4' stretch-y='1'", Draw(-1), {"aa.."}},
      {"imglst src='3' mode='alpha' stretch-x='4' stretch-y='1'", Draw(-1), {"...."}},
      {frame, Stretched(), {"abbc", "d..f", "d..f", "ghhi"}},
      {frame + " part='middle' crbg='ffffff'", Draw(), {"d##f", "d##f"}},
      {frame + " part='top'", Draw(), {"abbc", "d..f"}},
      {frame + " part='right'", Draw(), {"bbc", "..f", "hhi"}},
      {"imghorzex src='4' subwidth='3' left='1'", Draw(kTgHovered), {"deeef", "....."}},
      {"imghorzex src='4' subwidth='3' left='1'", Stretched(kTgDisabled | kTgPushed), {"jkkl"}},
      {"imghorzex src='1' left='1'", Draw(kTgPushed), {"abbc", "deef"}},
  });
}

TEST_F(Skins, DrawGradients) {
  const std::string button =
      "button bg='ffffff' border='000055' bguppush='0000aa' bgdownpush='0000aa'";
  // The letters a, b and c are blue at 55, aa and ff. A pushed button keeps a ring of its
  // background inside the border, but fills the whole area without one. The gradient of size 2
  // goes from 55 to aa and then stays at ff.
  Check({
      {button, Draw(kTgPushed | kTgHovered), {"aaaaa", "a###a", "a#b#a", "a###a", "aaaaa"}},
      {button, Draw(kTgDisabled), {"aaaaa", "a###a", "a###a", "a###a", "aaaaa"}},
      {button + " useborder='0'", Draw(kTgPushed), {"bb"}},
      {"gradation from='000055' to='0000ff' size='2'", Stretched(), {"abcc", "abcc"}},
      {"gradation from='000055' to='0000ff' direction='vert'", Draw(), {"aa", "bb"}},
  });
  EXPECT_EQ(Define("gradation").SetAttribute("direction", "diagonal", false), E_FAIL);
}

TEST_F(Skins, DrawPngImages) {
  // Just the side margins are set, so the width is stretched while the height stays at three rows.
  const std::string sides = "png src='1' margin_left='1' margin_right='1'";
  // Unlike the bitmap list, PNG cells wrap around: 6 of 4 cells gives the third, ef, and -1 the
  // last, gh. A wanted width of 24 for the strip of 12 doubles a cell in both directions. A source
  // rectangle applies after the flip: columns 0 to 2 of rows 1 to 3 give fe and ih.
  Check({
      {"png src='2' subwidth='2'", Draw(6), {"ef.", "mn.", "..."}},
      {"png src='2' subwidth='2'", Draw(-1), {"gh"}},
      {sides, Draw(), {"abbbc", "deeef", "ghhhi", "....."}},
      {"png src='1' margin_top='1' margin_bottom='1'", Draw(), {"abc", "def", "def", "ghi"}},
      {"png src='1' margin_left='1' middle_tile='1'", Draw(), {"abcbcb", "defefe"}},
      {"png src='1' fliptype='1'", Draw(), {"gda", "heb", "ifc"}},
      {"png src='1' flip='1' fliptype='1'", Draw(), {"cba"}},
      {"png src='1'", Draw(), {"abc"}},
      {"png src='4' subwidth='1'", Sized(2, true), {"ccc", "ccc"}},
      {"png src='4' subwidth='1' wantimgwidth='24'", Sized(2, false), {"cc.", "cc.", "..."}},
      {"png src='4' subwidth='1' wantimgwidth='24'", Blend(3, {}), {"ddd"}},
      {"png src='1'" + kMargins, Stretched(-1), {"abbc", "deef", "deef", "ghhi"}},
      {"png src='4' subwidth='3' margin_left='1' margin_right='1'", Stretched(5), {"deeef"}},
      {"png src='1'", Blend(7, {1, 1, 1, 1}), {"abbc", "deef", "ghhi"}},
      {"png src='1' flip='1'", Part({0, 1, 2, 3}), {"fe", "ih"}},
      {"png src='1'", Alpha({1, 1, 3, 2}, 255), {"ef"}},
      {"png src='3'", kTiled, {"a*a*.", "a*a*."}},
      {"png src='1'", kMirrored, {"cba", "fed", "ihg"}},
  });
}

TEST_F(Skins, DrawJpgAndFileImages) {
  // No resource has the id 7, so the picture must come from the file.
  test::WriteStageFile(L"bar.png", test::EncodePng({"xyz"}));
  Check({
      {"skinpng src='7' file='bar.png' margin_left='1' margin_right='1'", Draw(), {"xyyz", "xyyz"}},
      {"skinpng src='2' subwidth='2'", Draw(5), {"cd.", "kl."}},
      {"skinpng src='3'", kTiled, {"a*a*."}},
      {"skinpng src='3'", Stretched(), {".."}},
  });
  // JPEG is lossy and works on blocks of pixels; squares of 16 keep each colour in blocks of its
  // own.
  resources_.Add(L"jpg", 8, test::EncodeJpg(test::Enlarge({"v#u"}, 16)));
  Check(
      {
          {"jpg src='8' subwidth='16'", Draw(2), {"u."}},
          {"jpg src='8' margin_left='16' margin_right='16'", Stretched(), {"v##u", "...."}},
          {"jpg src='8'", Gray({16, 0, 32, 16}), {"#"}},
          {"skinjpg src='8'", Part({0, 0, 32, 16}), {"v#"}},
      },
      16);
}

TEST_F(Skins, TurnAboutTheCentreAndOntoThreeCorners) {
  resources_.AddPng(9, test::Enlarge({"ab", "cd"}, 8));
  static constexpr RECT kWhole{0, 0, 16, 16};
  const Operation rotated = [](CTgSkinBase& skin, HDC dc, const RECT& rect) {
    TgDrawSkinRotated(rect, skin, dc, kWhole, 90);
  };
  // The points stand for the source's upper left, upper right and lower left corners. Its top edge
  // therefore runs down the left side, which swaps rows and columns.
  const Operation transposed = [](CTgSkinBase& skin, HDC dc, const RECT& r) {
    skin.DrawParallelogram(dc, {{{r.left, r.top}, {r.left, r.bottom}, {r.right, r.top}}}, kWhole);
  };
  Check({{"png src='9'", rotated, {"ca", "db"}}, {"png src='9'", transposed, {"ac", "bd"}}}, 8);
}

TEST_F(Skins, ApplyAlphaAndGray) {
  test::WriteStageFile(L"data\\skin\\skincfg.ini", "[alpha]\nglass=51\n");
  const RECT magenta{1, 0, 2, 1};
  // The result is premultiplied: 255 * 51 / 255 is hexadecimal 33 in alpha, red and blue.
  EXPECT_EQ(PixelDrawn(Define("png src='3'"), Alpha(magenta, 51)), 0x33330033u);
  EXPECT_EQ(PixelDrawn(Define("png src='3' subwidth='1'"), Stretched(1, false, 51)), 0x33330033u);
  EXPECT_EQ(PixelDrawn(Define("skinpng src='3' extern_alpha_key='glass'"), Part(magenta)),
            0x33330033u);
  for (const char* definition : {"png src='3'", "skinpng src='3'"}) {
    CTgSkinBase& skin = Define(definition);
    // Red and blue count for about 30 and 11 percent: 255 * 0.41 gives 104, or 68 in hexadecimal,
    // and the blue of 85 gives 9.
    EXPECT_EQ(PixelDrawn(skin, Gray(magenta)), 0xFF686868u);
    EXPECT_EQ(PixelDrawn(skin, Gray({0, 0, 1, 1})), 0xFF090909u);
  }
}

TEST_F(Skins, ScaleTheirMarginsForTheScreen) {
  test::SimulateDpi(144);
  // Two cells of 24 by 24, made of squares of 8.
  resources_.AddPng(9, test::Enlarge({"abcjkl", "defmno", "ghipqr"}, 8));
  resources_.AddPng(10, {"#"});
  test::WriteStageFile(L"ressrc\\chs\\dpiimg\\1.5\\tgwin_tests\\10_1.5.png",
                       test::EncodePng(test::Enlarge({"stu", "vwx", "yzA"}, 12)));
  const std::string margins = " margin_left='8' margin_top='8' margin_right='8' margin_bottom='8'";
  const std::string strip = "png src='9' subwidth='24'" + margins;
  // The margins of 8 become 12, exactly one symbol here. A target one symbol high or wide has no
  // room for two margins, so they are dropped in that direction and the middle fills it. For
  // picture 10 the enlarged file replaces the resource, and its borders are 12 as well.
  Check(
      {
          {strip, Stretched(1, true), {"jkkl", "mnno", "mnno", "pqqr"}},
          {strip, Stretched(0, true), {"deef"}},
          {strip, Stretched(0, true), {"b", "e", "e", "h"}},
          {strip, Stretched(1, true), {"n"}},
          {strip, Stretched(1, true, 0), {"."}},
          {"png src='10'" + margins, Stretched(0, true), {"sttu", "vwwx", "yzzA"}},
      },
      12);
}

TEST_F(Skins, SurviveBadImagesAndNumbersAndKeepNoGdiObjects) {
  test::SimulateDpi(144);
  // One id whose data is no picture, and below an id that does not exist; neither may leave a mark
  // on the canvas.
  resources_.Add(L"png", 9, "no image");
  resources_.Add(L"jpg", 1, test::EncodeJpg({"abc", "def", "ghi"}));
  // Indexes at the limits of int, margins larger than the target and source rectangles beyond the
  // picture must all be survived.
  const Operation operations[] = {Draw(INT_MAX),
                                  Draw(-1),
                                  Draw(0),
                                  Sized(INT_MIN, true),
                                  Stretched(9),
                                  Stretched(9, true),
                                  Blend(-1, {9, 9, 9, 9}),
                                  Part({-5, -5, 50, 50}),
                                  Gray({0, 0, 2, 2}),
                                  Alpha({}, 9),
                                  kTiled,
                                  kMirrored};
  const Canvas canvas{4, 4};
  const auto paint = [&](CTgSkinBase& skin) {
    for (const Operation& operation : operations) {
      // A normal target, an empty one and one with its edges reversed.
      for (const RECT& rect : {RECT{0, 0, 4, 4}, RECT{}, RECT{4, 4, 0, 0}}) {
        operation(skin, canvas.dc(), rect);
      }
    }
  };
  for (const std::string tag : {"imglst", "imgframe", "imghorzex", "png", "jpg", "skinpng"}) {
    for (const char* attributes : {" src='9'", " src='404' subwidth='2'"}) {
      paint(Define(tag + attributes));
      EXPECT_EQ(canvas.Read(), Picture(4, "....")) << tag << attributes;
    }
  }
  // These pictures are valid but their numbers are absurd. The result is left open; the drawing
  // merely has to return.
  for (const std::string tag : {"imglst", "imgframe", "imghorzex", "png", "jpg", "skinpng"}) {
    for (const char* attributes :
         {"", " subwidth='2147483647'", " subwidth='-1' left='99' top='-99' fliptype='99'",
          " margin_left='2147483647' margin_right='9' middle_tile='1'",
          " margin_left='3' middle_tile='1' wantimgwidth='1' mode='mask'"}) {
      paint(Define(tag + " src='1'" + attributes));
    }
    // The last skin has already been painted once, so another round must not raise the count.
    CTgSkinBase& skin = *TgSkinTable::Find("skin");
    const int objects = test::CountGdiObjects();
    paint(skin);
    EXPECT_EQ(test::CountGdiObjects(), objects) << tag;
  }
}

}  // namespace
