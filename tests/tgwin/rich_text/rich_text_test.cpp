/*
 * Runs the tags richtext and richtextex through the same markup and pins down where they agree and
 * where they differ. Show wraps the control in a container and paints once, because painting is
 * what records the links; their boxes then serve both as mouse targets and as a measure of the
 * pen's position. Press and Release move the pointer before they use the button. Pictures are
 * compared pixel by pixel, or reduced to the bounds of their ink or to the colour channels in use.
 */
#include "tgwin/rich_text/rich_text.h"

#include <gmock/gmock.h>

#include "common/text.h"
#include "tests/support/registry_value.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/messages.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kBothTags[] = {"richtext", "richtextex"};
// A link of one character: its recorded box tells where the pen stood, which plain text would not
// reveal.
constexpr char kProbe[] = "<a>.</a>";
constexpr char kTwoLinks[] = "see<a id='7'>here</a><a id='8'>there</a>";

class RichText : public testing::Test, private ITgControlCreator {
 protected:
  RichText() {
    test::AddStyles(
        "<class name='roomy' x-margin='4' y-margin='2' spacing='3' linespacing='25'/>"
        "<class name='centred' textmode='1'/><class name='middle' textmode='4'/>"
        "<class name='link' crtext='0000ff' crhover='00ff00' crdisabled='ff0000'/>"
        "<class name='no_hover' crtext='0000ff'/><class name='only_hover' crhover='00ff00'/>");
  }

  // The control lies at 10,10 to 190,90 in a container with white text. It has been painted once.
  CTgRichText& Show(const std::string& tag, const std::string& content,
                    const std::string& attributes = "") {
    host_.Build("<dlg id='2' pos='0,0,-0,-0' crtext='ffffff'><" + tag +
                " id='1' pos='10,10,190,90' " + attributes + ">" + content + "</" + tag +
                "></dlg>");
    host_.Paint();
    return control();
  }

  // Where the pen is after the content.
  std::pair<int, int> PenAfter(const std::string& tag, const std::string& content,
                               const std::string& attributes = "class='roomy'") {
    const RECT probe = Show(tag, content + kProbe, attributes).links().back().box.Truncated();
    return {probe.left, probe.top};
  }

  // The channels that the picture uses.
  COLORREF PaintedChannels() {
    const test::Canvas canvas = host_.Paint();
    // Combining the pixels makes smoothed edges harmless, since they weaken a channel without
    // adding one. Pixels hold red in the third byte and a COLORREF holds it in the lowest, hence
    // the swap below.
    uint32_t used = 0;
    for (int i = 0; i < 200 * 100; ++i) used |= canvas.GetPixel(i % 200, i / 200);
    return RGB(used & 0xFF0000 ? 255 : 0, used & 0xFF00 ? 255 : 0, used & 0xFF ? 255 : 0);
  }

  CTgRichText& control() { return host_.Find<CTgRichText>(1); }
  RECT LinkRect(size_t index) { return control().links().at(index).box.Truncated(); }
  POINT Inside(size_t index) { return {LinkRect(index).left + 2, LinkRect(index).top + 2}; }
  void Send(UINT message, POINT point = {}) {
    control().SendMessage(message, 0, TgPackPoint(point));
  }
  void Press(POINT point) {
    Send(WM_MOUSEMOVE, point);
    Send(WM_LBUTTONDOWN, point);
  }
  void Release(POINT point) {
    Send(WM_MOUSEMOVE, point);
    Send(WM_LBUTTONUP, point);
  }
  bool ShowsHand() {
    // Makes the control choose a cursor first; GetCursor alone would return the one from an
    // earlier step.
    control().OnSetCursor();
    return GetCursor() == LoadCursorW(nullptr, IDC_HAND);
  }

  test::ControlHost host_{{200, 100}, this};

 private:
  std::unique_ptr<CTgWindow> CreateControl(std::string_view) override {
    return std::make_unique<CTgRichTextEx>();
  }
};

int WidthOf(std::wstring_view text, uint16_t font_key = 0) {
  const test::Canvas canvas{1, 1};
  // Declared after the canvas, so the old font is selected back before the DC goes away.
  const ScopedSelect font{canvas.dc(), TgFontPool::Instance().GetFont(font_key, false)};
  SIZE size{};
  GetTextExtentPoint32W(canvas.dc(), text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

TEST_F(RichText, RunsAreDrawnInTheirFontsAndColoursWithSpacingBetween) {
  Show("richtext", "a<B>b<i>c</i></B><c color='ff0000'><s size='104'><u>d</u></s></c><x>中</x>",
       "class='roomy' crtext='00ff00' defaultfont='0100'");
  // Bold adds 4 to the font key, italic 1 and underline 2, while the size changes the high byte.
  // The control's own crtext is overruled by the container's white, and an unknown element leaves
  // its text plain.
  const struct {
    const wchar_t* text;
    uint16_t font;
    COLORREF color;
  } runs[] = {{L"a", 0x0100, 0xFFFFFF},
              {L"b", 0x0104, 0xFFFFFF},
              {L"c", 0x0105, 0xFFFFFF},
              {L"d", 0x0502, 0x0000FF},
              {L"中", 0x0100, 0xFFFFFF}};
  const test::Canvas expected{200, 100};
  SetBkMode(expected.dc(), TRANSPARENT);
  // The control's rectangle less the margins of the style: 10 + 4, 10 + 2, 190 - 4 and 90 - 2.
  IntersectClipRect(expected.dc(), 14, 12, 186, 88);
  int x = 14;
  for (const auto& [text, font, color] : runs) {
    const ScopedSelect selected{expected.dc(), TgFontPool::Instance().GetFont(font, false)};
    SetTextColor(expected.dc(), color);
    TextOutW(expected.dc(), x, 12, text, 1);
    x += WidthOf(text, font) + 3;
  }
  EXPECT_EQ(host_.Paint().Read(), expected.Read());
}

TEST_F(RichText, BreaksOffsetsAndLongTextsMoveThePen) {
  // Offsets are hexadecimal: 20 is 32, so the pen goes from 14 to 46, and the malformed and
  // missing offsets after it add nothing. The offset ac is 172, exactly the inner width of 186 -
  // 14, and leads to the start of the next line.
  const std::pair<const char*, std::pair<int, int>> cases[] = {
      {"", {14, 12}},
      {"text<BR/><br/>", {14, 62}},
      {"<o offset='20'/><!-- nothing --><o offset='2x'/><o/>", {46, 12}},
      {"<o offset='c8'/>", {34, 37}},
      {"<o offset='190'/>", {52, 62}},
      {"<o offset='ac'/>", {14, 37}},
  };
  for (const char* tag : kBothTags) {
    for (const auto& [content, pen] : cases) EXPECT_EQ(PenAfter(tag, content), pen) << content;
    EXPECT_GT(PenAfter(tag, "<o offset='ffffffff'/>").second, 90);
  }
  // Two more letters than a line holds, so both land on the second line, followed by the spacing
  // of 3.
  const int width = WidthOf(L"m");
  EXPECT_EQ(PenAfter("richtext", std::string(172 / width + 2, 'm')),
            std::pair(14 + 2 * width + 3, 37));
}

TEST_F(RichText, ALineOfNoWidthTakesOneCharacterAndNoOffset) {
  for (const char* tag : kBothTags) {
    // The widths are zero, zero and negative. The offset is dropped and each of the three letters
    // takes a line of 20, which puts the link at 60; nothing shows, as the clip is empty.
    for (const char* pos : {"0,0,0,50", "30,0,30,50", "30,0,10,50"}) {
      Show(tag, std::string{"<o offset='500'/>abc"} + kProbe).SetAttribute("pos", pos, false);
      EXPECT_EQ(test::BoundsOfInk(host_.Paint()), RECT{});
      EXPECT_EQ(LinkRect(0).top, 60) << tag << ' ' << pos;
    }
  }
}

TEST_F(RichText, AGroupLiftsLargerTextAndLinks) {
  const auto top_of = [&](const std::string& align, const std::string& content) {
    Show("richtext", "<br/><g align='" + align + "'><s size='5'>" + content + "</s></g>");
    return test::BoundsOfInk(host_.Paint()).top;
  };
  // The inner group has an unknown alignment and must leave the outer one in force, so the link is
  // lifted just like the plain letter.
  for (const char* content : {"X", "<g align='?'><a>X</a></g>"}) {
    EXPECT_EQ(top_of("t", content) - top_of("c", content), 2);
    EXPECT_EQ(top_of("t", content) - top_of("b", content), 5);
  }
  // The lift ends with the group: what follows is back at the top of the line. The extended kind
  // gives neither element any effect on the pen.
  EXPECT_EQ(PenAfter("richtext", "<g align='b'><s size='5'><a>X</a></s></g>").second, 12);
  EXPECT_EQ(PenAfter("richtextex", "<g align='b'><s size='5'>XXX</s></g>"),
            PenAfter("richtextex", "XXX"));
}

TEST_F(RichText, ACentredLineRecordsItsLinkOnce) {
  for (const char* tag : kBothTags) {
    Show(tag, "<a>in the middle</a>", "class='centred'");
    // This is the second paint, which must replace the recorded link rather than add another. The
    // two gaps may differ by one pixel when the free space is odd.
    host_.Paint();
    ASSERT_EQ(control().links().size(), 1u);
    EXPECT_NEAR(LinkRect(0).left - 10, 190 - LinkRect(0).right, 1) << tag;
  }
}

TEST_F(RichText, ALinkIsNotSplitAndEveryPaintLooksTheSame) {
  for (const char* tag : kBothTags) {
    // The offset of hexadecimal 96 is 150 and leaves 30 of the 180 pixels, too few for the link,
    // so it moves as a whole to the next line at 10 + 20.
    Show(tag, "<o offset='96'/><a>a long link<b>unseen</b></a>after");
    control().RequestReposition();
    const test::Picture first = host_.Paint().Read();
    EXPECT_EQ(host_.Paint().Read(), first) << tag;
    EXPECT_EQ(std::pair(LinkRect(0).left, LinkRect(0).top), std::pair(10L, 30L));
  }
}

TEST_F(RichText, AClickOnALinkIsReportedAndHoveringRedrawsIt) {
  for (const std::string tag : kBothTags) {
    Show(tag, kTwoLinks);
    // The plain kind notifies the parent of the host's window, the extended kind the window
    // itself.
    const HWND expected = tag == "richtext" ? GetParent(host_.window()) : host_.window();
    host_.on_notify = [&](NMHDR& header, HWND receiver) {
      if (header.code != 1) return;
      EXPECT_EQ(receiver, expected);
      EXPECT_EQ(header.hwndFrom, host_.window());
    };
    EXPECT_FALSE(ShowsHand());
    Press(Inside(0));
    EXPECT_TRUE(ShowsHand());
    Release(Inside(0));
    // A release without a press must not count as a second click.
    Release(Inside(0));
    EXPECT_THAT(host_.TakeNotices(), ElementsAre("1: 7 " + tag));

    Press(Inside(0));
    Release(Inside(1));
    Send(WM_MOUSELEAVE);
    // Entering and leaving each link redraws just that link; pressing and releasing add no
    // redraws.
    EXPECT_THAT(host_.TakeRedraws(),
                ElementsAre(LinkRect(0), LinkRect(0), LinkRect(1), LinkRect(1)));
    // The right edge no longer belongs to the link, so this release is outside.
    Press(Inside(1));
    Release({LinkRect(1).right, Inside(1).y});
    EXPECT_THAT(host_.TakeNotices(), IsEmpty());

    EXPECT_FALSE(ShowsHand());
    EXPECT_EQ(control().SetAttribute("forcecursor", "1", false), 1);
    EXPECT_TRUE(ShowsHand());
    host_.on_notify = nullptr;
  }
}

TEST_F(RichText, PlacingOrNewMarkupForgetsTheLinksAndThePress) {
  for (const char* tag : kBothTags) {
    Show(tag, kTwoLinks);
    // Taken while the links exist, since the placement below empties the list until the next
    // paint.
    const POINT point = Inside(0);
    Press(point);
    control().RequestReposition();
    EXPECT_THAT(control().links(), IsEmpty());
    host_.Paint();
    Release(point);
    EXPECT_THAT(host_.TakeNotices(), IsEmpty());

    const POINT next = Inside(1);
    // Replaces the content from inside a notification, after which the old link must not report a
    // click and nothing may be drawn.
    host_.on_notify = [&](NMHDR&, HWND) { control().SetMarkup(TiXmlElement{"richtext"}); };
    Press(next);
    Release(next);
    EXPECT_THAT(host_.TakeNotices(), IsEmpty());
    EXPECT_EQ(test::BoundsOfInk(host_.Paint()), RECT{});
    host_.on_notify = nullptr;
  }
}

TEST_F(RichText, ALinksColourFollowsItsState) {
  constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
  constexpr char kOwn[] = "color='ffff00' hover_color='00ffff'";
  // The plain kind prefers the colours on the link itself, the extended kind ignores them. Without
  // a hover colour the plain one stays; a hover colour without a plain one has no effect. Disabled
  // links without a colour for it fall back to the link's own colour or else the container's
  // white.
  const struct {
    const char* tag;
    std::string link_class;
    std::string attributes;
    COLORREF plain, hovered, disabled;
  } cases[] = {
      {"richtext", "link", "", kBlue, kGreen, kRed},
      {"richtext", "link", kOwn, kRed | kGreen, kGreen | kBlue, kRed | kGreen},
      {"richtextex", "link", kOwn, kBlue, kGreen, kRed},
      {"richtext", "no_hover", "", kBlue, kBlue, kWhite},
      {"richtextex", "only_hover", "", kWhite, kWhite, kWhite},
  };
  for (const auto& [tag, link_class, attributes, plain, hovered, disabled] : cases) {
    SCOPED_TRACE(tag + (' ' + link_class + ' ' + attributes));
    Show(tag, "<a " + attributes + ">link</a>", "linkclass='" + link_class + "'");
    EXPECT_EQ(PaintedChannels(), plain);
    Send(WM_MOUSEMOVE, Inside(0));
    EXPECT_EQ(PaintedChannels(), hovered);
    Send(WM_MOUSELEAVE);
    // Disabling the container is enough to give the link its disabled colour.
    host_.Find(2).ModifyState(kTgDisabled, 0);
    EXPECT_EQ(PaintedChannels(), disabled);
  }
}

TEST_F(RichText, YaHeiLiftsTheControlOncePerPlacement) {
  const test::ScopedRegistryValue installed{
      L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"微软雅黑 (TrueType)", L"a.ttf"};
  // The rectangle moves up by 9 and keeps its height of 80. The amount depends on the text mode,
  // and neither the opted-out control nor the extended kind moves.
  EXPECT_EQ(Show("richtext", "a", "defaultfont='200'").GetRect(), (RECT{10, 1, 190, 81}));
  EXPECT_EQ(Show("richtext", "a", "class='centred'").GetRect().top, 7);
  EXPECT_EQ(Show("richtext", "a", "class='middle'").GetRect().top, 10);
  EXPECT_EQ(Show("richtext", "a", "autoadjustyahei='0'").GetRect().top, 10);
  EXPECT_EQ(Show("richtextex", "a").GetRect().top, 10);

  Show("richtext", kTwoLinks, "class='roomy'").SetAttribute("pos", "10,10,190,20", false);
  // If the lift were applied at each paint, the second picture would sit higher than the first.
  const test::Picture first = host_.Paint().Read();
  EXPECT_EQ(host_.Paint().Read(), first);
  EXPECT_EQ(control().GetRect(), (RECT{14, 9, 186, 25}));

  control().RequestReposition();
  control().SetAttribute("adjustpos", "1", false);
  host_.Paint();
  EXPECT_EQ(control().GetRect(), (RECT{10, 10, 190, 20}));
}

// The picture is two squares wide and one high, 20 by 10 for a factor of 10. The factor is in the
// file name so that sizes do not overwrite each other.
std::string ImageElement(int factor) {
  const std::wstring path = test::WriteStageFile(Format(L"图%d.png", factor),
                                                 test::EncodePng(test::Enlarge({"aa"}, factor)));
  return "<img src='" + WideToUtf8(path) + "'/>";
}

TEST_F(RichText, PicturesShrinkToTheLineAndWrap) {
  // The picture advances the pen by its width of 20 and the missing one by nothing; the plain kind
  // skips pictures.
  EXPECT_EQ(PenAfter("richtextex", ImageElement(10) + "<img src='missing'/>"), std::pair(34, 12));
  EXPECT_EQ(PenAfter("richtext", ImageElement(10)), std::pair(14, 12));
  // The picture of 100 by 50 shrinks to the line height of 25 and so to a width of 50. From 14 +
  // 128 = 142 it would end at 192, past 186, so it wraps and the pen stops at 14 + 50.
  EXPECT_EQ(PenAfter("richtextex", "<o offset='80'/>" + ImageElement(50)), std::pair(64, 37));
  EXPECT_EQ(host_.Paint().Read()[50].substr(20, 38), std::string(38, 'a'));
}

TEST(RichTextScaling, OnlyTheExtendedKindScalesBreaksAndPictures) {
  test::SimulateDpi(144);
  const test::Canvas canvas{200, 100};
  const auto pen_after = [&](CTgRichText&& control) {
    test::LoadMarkup(control, "<x pos='0,0,200,100'><br/>" + ImageElement(10) + kProbe + "</x>");
    control.Place({}, canvas.size());
    control.Paint(canvas.dc(), nullptr);
    return std::pair(control.links().at(0).box.left, control.links().at(0).box.top);
  };
  // The plain kind keeps the line of 20 and skips the picture; the extended one scales the line
  // and the picture's width of 20 by 1.5.
  EXPECT_EQ(pen_after(CTgRichText{}), std::pair(0.0f, 20.0f));
  EXPECT_EQ(pen_after(CTgRichTextEx{}), std::pair(30.0f, 30.0f));
}

TEST_F(RichText, PaintingLeavesNothingBehind) {
  const auto paint_both = [&] {
    for (const char* tag : kBothTags) Show(tag, "<b>a</b>" + ImageElement(10) + kTwoLinks);
  };
  // The first round fills whatever is kept for reuse, so the count afterwards must stay level.
  paint_both();
  const int objects = test::CountGdiObjects();
  for (int i = 0; i < 5; ++i) paint_both();
  EXPECT_EQ(test::CountGdiObjects(), objects);
}

}  // namespace
