/*
 * Paints image elements, image buttons and icons from small generated pictures and compares what
 * lands on the canvas. The skins consist of 10 by 10 blocks of one symbol, so Look() shows which
 * part of an image was drawn, where, and in which button state. Draw() rebuilds the host from
 * markup first, while Look() alone repaints the controls that are already there; the tests on
 * files, states and groups depend on that difference. The icon tests use hosts of their own and
 * compare single pixels.
 */
#include <gmock/gmock.h>

#include "common/text.h"
#include "tests/support/stage.h"
#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"

namespace {

using test::Picture;
using testing::ElementsAre;
using testing::IsEmpty;

// Every cell of a picture is this many pixels wide and high, which GDI+'s blurred edges leave
// whole.
constexpr int kCell = 10;

class Images : public testing::Test {
 protected:
  Images() {
    // The four quarters of the square tell clipping, scrolling and turning apart; the strip holds
    // the frames 0 to 3 as e to h.
    resources_.AddPng(1, test::Enlarge({"ab", "cd"}, kCell));
    resources_.AddPng(2, test::Enlarge({"efgh"}, kCell));
    resources_.AddPng(3, test::Enlarge({"#"}, kCell));
    resources_.AddPng(4, test::Enlarge({"m..", "...", "..."}, kCell));
    test::AddSkins(R"(<png name='square' src='1'/><png name='strip' src='2' subwidth='10'/>
        <png name='white' src='3'/><png name='corner' src='4'/>)");
  }

  Picture Draw(const std::string& markup) {
    host_.Build(markup);
    return Look();
  }
  Picture Look() { return host_.Paint().Read(kCell); }
  // White drawn over black leaves its opacity in the low byte: 255 when opaque, about 128 at half.
  int BlueOf(const std::string& markup) {
    host_.Build(markup);
    return host_.Paint().GetPixel(5, 5) & 0xFF;
  }

  test::FakeResources resources_;
  test::ControlHost host_{{3 * kCell, 3 * kCell}};
};

// An imgbg without fill and a scrollimg without a scroll flag draw nothing. The largest int as a
// frame number must draw nothing either, although multiplying it by the frame width of 10 does not
// fit an int.
TEST_F(Images, EachTagDrawsItsSkinInItsOwnWay) {
  // An img keeps its natural size whatever pos says. cliptype 2 reads x, y, width and height and
  // drops empty fields, so its list means 10, 0, 10, 20 and leaves the right column. cliptype 1
  // sweeps 180 degrees from 90, the left half. cliptype 3 places the top left, top right and
  // bottom left corners, and having the first two swapped mirrors the image. vpos counts from the
  // bottom: an image 20 high in a window of 10 starts at 20 - 10 - vpos, so 0 shows cd and 10
  // shows ab.
  const std::pair<std::string, Picture> cases[] = {
      {"<img skin='square' pos='10,0,11,1'/>", {".ab", ".cd", "..."}},
      {"<img skin='strip' sub='2'/>", {"g..", "...", "..."}},
      {"<img skin='nothing' pos='0,0,-0,-0'/>", {"...", "...", "..."}},
      {"<img skin='square' pos='10,10' cliptype='2' clipparam='10,,0, 10,20'/>",
       {"...", "..b", "..d"}},
      {"<img skin='square' cliptype='1' clipparam='0,0,20,20,90,180'/>", {"a..", "c..", "..."}},
      {"<img skin='square' cliptype='3' clipparam='20,0,0,0,20,20'/>", {"ba.", "dc.", "..."}},
      {"<img skin='square' cliptype='5' clipparam='0,0,20,20'/>", {"...", "...", "..."}},
      {"<imgbg skin='white' cx='30' cy='20' fill='1'/>", {"###", "###", "..."}},
      {"<imgbg skin='white' cx='30' cy='20'/>", {"...", "...", "..."}},
      {"<scrollimg skin='square' cx='10' cy='20' hscroll='1' hpos='10'/>", {"b..", "d..", "..."}},
      {"<scrollimg skin='square' cx='20' cy='10' vscroll='1'/>", {"cd.", "...", "..."}},
      {"<scrollimg skin='square' cx='20' cy='10' vscroll='1' vpos='10'/>", {"ab.", "...", "..."}},
      {"<scrollimg skin='square' cx='20' cy='10'/>", {"...", "...", "..."}},
      {"<imgex skin='strip' sub='1'/>", {"f..", "...", "..."}},
      {"<imgex skin='strip' sub='2147483647'/>", {"...", "...", "..."}},
      {"<imgrotale skin='strip' sub='3'/>", {"h..", "...", "..."}},
      {"<imgrotale skin='square' angle='90'/>", {"ca.", "db.", "..."}},
      {"<imggray skin='square'/>", {"ab.", "cd.", "..."}},
      {"<imgbtnsized skin='strip' skinmid='white' left='10' width='30'/>", {"e#.", "...", "..."}},
  };
  for (const auto& [markup, picture] : cases) EXPECT_EQ(Draw(markup), picture) << markup;

  host_.Build("<imggray skin='square' gray='1'/>");
  const uint32_t gray = host_.Paint().GetPixel(5, 5) & 0xFFFFFF;
  EXPECT_NE(gray, 0u);
  // Multiplying the low byte by 0x010101 copies it into the three channels, as 0x5A gives
  // 0x5A5A5A, so equality means that red, green and blue agree. Black would pass too, hence the
  // check for a nonzero pixel.
  EXPECT_EQ(gray, (gray & 0xFF) * 0x010101);
}

TEST_F(Images, AlphaIsAByteOrAPercentage) {
  const std::string file =
      WideToUtf8(test::WriteStageFile(L"white.png", test::EncodePng(test::Enlarge({"#"}, kCell))));
  const std::string stored = "<storageimageex pos='0,0,10,10' filepath='" + file + "'";
  const std::string clipped = "<img skin='white' cliptype='2' clipparam='0,0,10,10'";
  // imgex takes alpha as a byte, so 64 stays 64. A clipped img and storageimageex take a
  // percentage: 50 gives 127.5, and 300 is held at 255. Without alpha these two draw opaque.
  const std::pair<std::string, int> cases[] = {
      {"<imgex skin='white' alpha='64'/>", 64}, {clipped + " alpha='50'/>", 128},
      {clipped + " alpha='300'/>", 255},        {clipped + "/>", 255},
      {stored + " alpha='50'/>", 128},          {stored + "/>", 255},
  };
  for (const auto& [markup, blue] : cases) EXPECT_NEAR(BlueOf(markup), blue, 2) << markup;
}

TEST_F(Images, AFileIsReadAnewAtEveryPaint) {
  const auto write = [](const Picture& picture) {
    return test::WriteStageFile(L"图.png", test::EncodePng(test::Enlarge(picture, kCell)));
  };
  const std::string image =
      "<storageimage pos='0,0,30,10' filepath='" + WideToUtf8(write({"abc"})) + "'";
  EXPECT_EQ(Draw(image + "/>")[0], "abc");
  // Frames of 16 do not divide the 30 pixels evenly, and the whole image is drawn. Frames of 10
  // make three, so sub 4 wraps round to frame 1, the b, stretched over the full width.
  EXPECT_EQ(Draw(image + " subwidth='16' sub='1'/>")[0], "abc");
  EXPECT_EQ(Draw(image + " subwidth='10' sub='4'/>")[0], "bbb");
  write({"xyz"});
  // No markup is loaded in between, so the new symbol shows that the control does not rely on a
  // copy from the last paint.
  EXPECT_EQ(Look()[0], "yyy");
  test::WriteStageFile(L"图.png", "no image");
  EXPECT_EQ(Look()[0], "...");
}

TEST_F(Images, AnImageInMemoryIsStretched) {
  const auto image = DecodeImage(test::EncodePng(test::Enlarge({"abc"}, kCell)));
  // The markup carries the address as a decimal number. The test still owns the image, so it has
  // to outlive the paints that use it; a pointer of 0 ends the use.
  const std::string address = std::to_string(reinterpret_cast<uintptr_t>(image.get()));
  EXPECT_EQ(Draw("<memimage id='1' pos='0,0,30,20' mempointer='" + address + "'/>"),
            (Picture{"abc", "abc", "..."}));
  host_.Find(1).SetAttribute("mempointer", "0", false);
  EXPECT_EQ(Look()[0], "...");
}

TEST_F(Images, ButtonsShowTheFrameOfTheirState) {
  test::AddStyles("<class name='skinned' skin='strip'/>");
  const std::pair<std::string, std::string> cases[] = {
      {"imgbtn skin='strip'", "efgh"},
      {"skinbtn skin='strip'", "efgh"},
      {"skinbtn class='skinned'", "efgh"},
      {"imgbtnsized skin='strip'", "efgf"},
  };
  for (const auto& [element, expected] : cases) {
    host_.Build("<" + element + " id='1'/>");
    std::string frames;
    // Pushed and disabled both win over hovered, which gives frames 0 to 3 in this order.
    // imgbtnsized shows its hover frame when disabled.
    for (const DWORD state : {0ul, kTgHovered, kTgHovered | kTgPushed, kTgHovered | kTgDisabled}) {
      // Sets the wanted bits and clears the rest, so no state carries over from the previous
      // round.
      host_.Find(1).ModifyState(state, ~state);
      frames += Look()[0][0];
    }
    EXPECT_EQ(frames, expected) << element;
    EXPECT_TRUE(host_.Find(1).NeedRedrawOnStateChange());
  }
}

TEST_F(Images, ImageButtonsOfAGroupStayDownOneAtATime) {
  host_.Build(
      R"(<imgbtn skin='strip' group='g' pos='0,0'/><imgbtn skin='strip' group='g' pos='10,0'/>
      <imgbtn skin='strip' pos='20,0'/>)");
  const auto click = [this](int cell) {
    host_.SendMouse(WM_LBUTTONUP, {cell * kCell, 0});
    return Look()[0];
  };
  EXPECT_EQ(click(0), "gee");
  // The third button has no group and springs back, leaving the first one down.
  EXPECT_EQ(click(2), "gee");
  EXPECT_THAT(host_.TakeRedraws(), IsEmpty());
  EXPECT_EQ(click(1), "ege");
  // Button 0 had to come up when button 1 went down, so its rectangle is invalidated.
  EXPECT_THAT(host_.TakeRedraws(), ElementsAre(RECT{0, 0, 10, 10}));
  // A second click on the button that is down releases it, so a group can have none down.
  EXPECT_EQ(click(1), "eee");
}

TEST_F(Images, AnImageButtonCarriesAnIconAMaskAndACaption) {
  const std::string button = "<imgbtn id='1' pos='0,0,-0,-0' ico='white' mask='corner'";
  // The icon is centred in the 30 by 30 button, at 10, 10; ico_top replaces just the vertical
  // part.
  EXPECT_EQ(Draw(button + "/>"), (Picture{"m..", ".#.", "..."}));
  EXPECT_EQ(Draw(button + " ico_top='20'/>"), (Picture{"m..", "...", ".#."}));
  // The mask disappears while the button is hovered, and the icon stays.
  host_.Find(1).ModifyState(kTgHovered, 0);
  EXPECT_EQ(Look(), (Picture{"...", "...", ".#."}));

  // The button is 4 pixels wide around x 15, so ink left of 10 and right of 20 means that the
  // caption is centred on it and not cut at its edges.
  host_.Build("<imgbtn pos='13,0,17,30' caption='WW' caption_top='15' crtext='ffffff'/>");
  const RECT ink = test::BoundsOfInk(host_.Paint());
  EXPECT_GE(ink.top, 12);
  EXPECT_LT(ink.left, 10);
  EXPECT_GT(ink.right, 20);
}

TEST(Icon, FollowsItsSource) {
  test::ControlHost host{{40, 40}};
  host.Build("<icon id='1' oem='1' src='32513' size='24' pos='8,8'/>");
  EXPECT_EQ(host.Find(1).GetRect(), (RECT{8, 8, 32, 32}));
  const uint32_t error_pixel = host.Paint().GetPixel(14, 20);
  EXPECT_NE(error_pixel, 0u);

  host.Find(1).SetAttribute("src", "32516", false);
  EXPECT_NE(host.Paint().GetPixel(14, 20), error_pixel);
  // Without oem the same number yields no icon. 98049 is 65536 + 32513, so it would draw the known
  // icon if it were cut to 16 bits.
  host.Build("<icon src='32513'/><icon oem='1' src='98049'/>");
  EXPECT_EQ(test::BoundsOfInk(host.Paint()), RECT{});
}

TEST(Icon, AHandleIsDestroyedOnlyWhenTheControlOwnsIt) {
  // Icons from LoadIconW are shared and must not be destroyed, so the test hands out copies.
  const auto make = [] { return CopyIcon(LoadIconW(nullptr, IDI_ERROR)); };
  const auto text = [](HICON icon) { return std::to_string(reinterpret_cast<intptr_t>(icon)); };
  // CopyIcon fails for a destroyed handle; a copy of a live one is freed at once.
  const auto is_alive = [](HICON icon) { return bool{UniqueIcon{CopyIcon(icon)}}; };
  test::ControlHost host;
  for (const bool owned : {false, true}) {
    const HICON first = make();
    const HICON second = make();
    host.Build("<hicon id='1' pos='0,0,16,16' autodel='" + std::to_string(owned) + "' handle='" +
               text(first) + "'/>");
    // Setting the same handle again must not destroy it as a replaced one, since the next paint
    // still needs it.
    host.Find(1).SetAttribute("handle", text(first), false);
    EXPECT_NE(host.Paint().GetPixel(8, 8), 0u);
    host.Find(1).SetAttribute("handle", text(second), false);
    EXPECT_EQ(is_alive(first), !owned);
    host.Build("");
    EXPECT_EQ(is_alive(second), !owned);
  }
}

}  // namespace
